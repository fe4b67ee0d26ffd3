#pragma once

#include <QString>

class QWidget;

namespace wuge {

// Asks the user where to save a file, starting in saveStartFolder() with `suggestedName`; empty
// when the user cancels. The folder of the file chosen is remembered for the next time.
QString chooseSaveFile(QWidget* parent, const QString& title, const QString& suggestedName,
                       const QString& filter);

// The folder where saving starts: the last one saved in while it exists, else the documents
// folder if there is one, else the home folder; never the working folder.
QString saveStartFolder();

// Makes the next chooseSaveFile return `path` without asking: window tests cannot answer a
// modal file dialog.
void answerNextSaveFile(const QString& path);

} // namespace wuge
