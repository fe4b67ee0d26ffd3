#include "save_file_chooser.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <optional>

namespace wuge {

namespace {

std::optional<QString>& nextAnswer() {
    static std::optional<QString> answer;
    return answer;
}

} // namespace

QString chooseSaveFile(QWidget* parent, const QString& title, const QString& suggestedName,
                       const QString& filter) {
    if (std::optional<QString> answer = std::exchange(nextAnswer(), std::nullopt)) {
        return *answer;
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileDialog::getSaveFileName(parent, title, QDir(folder).filePath(suggestedName),
                                        filter);
}

void answerNextSaveFile(const QString& path) {
    nextAnswer() = path;
}

} // namespace wuge
