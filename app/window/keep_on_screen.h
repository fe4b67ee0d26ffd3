#pragma once

class QWidget;

namespace wuge {

// Opens the top-level window wholly on the screen it starts on, each time it is shown: a window
// larger than the screen's free area is made smaller where it can be resized, and one that
// would reach beyond an edge moves in. A window that fits stays where and as large as it is.
// Called once the window has its size; one not yet placed is placed in the middle.
void keepOnScreen(QWidget& window);

} // namespace wuge
