#pragma once

#include <QString>

class QWidget;

namespace wuge {

// A window's choices kept in the user's settings (QSettings) under `group`, between openings
// and between runs: the text of its named line edits, the item of its combo boxes, the state of
// its check boxes, the sort of its tables, the sizes of its splitters and its own size. Taking
// every named control means a control added to the window is kept without more code.

void saveChoices(const QWidget& window, const QString& group);

// Restores what was saved; a value that no longer fits its control (an item beyond the list, a
// column the table lacks, a size larger than the screen's available area) is left out.
void restoreChoices(QWidget& window, const QString& group);

} // namespace wuge
