#pragma once

#include <QString>

class QFileDialog;
class QWidget;

namespace wuge {

// Asks where to save with Qt's file dialog, in Chinese whatever the locale; empty when the user
// cancels. `path` is the folder and name that the dialog starts with.
QString askSaveFileName(QWidget* parent, const QString& title, const QString& path,
                        const QString& filter);

// Gives Qt's own file dialog (not a desktop's) Chinese sizes and dates: its translations cover
// its words, but it formats those by the system's locale, which under C.UTF-8 is English.
void showFilesInChinese(QFileDialog& dialog);

} // namespace wuge
