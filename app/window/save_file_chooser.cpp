#include "save_file_chooser.h"

#include "chinese_file_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <optional>

namespace wuge {

using namespace Qt::Literals::StringLiterals;

namespace {

// Where the folder of the last file saved is kept in the user's settings.
const auto kLastFolderKey = u"save/lastFolder"_s;

std::optional<QString>& nextAnswer() {
    static std::optional<QString> answer;
    return answer;
}

QString askUser(QWidget* parent, const QString& title, const QString& suggestedName,
                const QString& filter) {
    if (std::optional<QString> answer = std::exchange(nextAnswer(), std::nullopt)) {
        return *answer;
    }
    return askSaveFileName(parent, title, QDir(saveStartFolder()).filePath(suggestedName), filter);
}

} // namespace

QString saveStartFolder() {
    QString last = QSettings().value(kLastFolderKey).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir()) {
        return last;
    }
    // The documents location names a folder even where there is none; the dialog would then
    // fall back to the working folder, which means nothing to the user.
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) {
        return documents;
    }
    return QDir::homePath();
}

QString chooseSaveFile(QWidget* parent, const QString& title, const QString& suggestedName,
                       const QString& filter) {
    QString path = askUser(parent, title, suggestedName, filter);
    if (!path.isEmpty()) {
        QSettings().setValue(kLastFolderKey, QFileInfo(path).absolutePath());
    }
    return path;
}

void answerNextSaveFile(const QString& path) {
    nextAnswer() = path;
}

} // namespace wuge
