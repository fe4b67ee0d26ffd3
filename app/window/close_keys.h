#pragma once

class QWidget;

namespace wuge {

// Lets Esc, Ctrl+W and the platform's own close key close the window, as they close the
// windows of most programs.
void closeByKeyboard(QWidget& window);

} // namespace wuge
