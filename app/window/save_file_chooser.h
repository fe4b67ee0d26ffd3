#pragma once

#include <QString>

class QWidget;

namespace wuge {

// Asks the user where to save a file, starting in the documents folder with `suggestedName`;
// empty when the user cancels.
QString chooseSaveFile(QWidget* parent, const QString& title, const QString& suggestedName,
                       const QString& filter);

// Makes the next chooseSaveFile return `path` without asking: window tests cannot answer a
// modal file dialog.
void answerNextSaveFile(const QString& path);

} // namespace wuge
