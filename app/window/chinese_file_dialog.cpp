#include "chinese_file_dialog.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace wuge {

namespace {

QLocale chinese() {
    return {QLocale::Chinese, QLocale::China};
}

// The file system model's columns of sizes and dates, written again in Chinese.
class ChineseFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || files == nullptr || !index.isValid()) {
            return QIdentityProxyModel::data(index, role);
        }
        const QFileInfo file = files->fileInfo(mapToSource(index));
        switch (index.column()) {
        case kSizeColumn:
            return file.isDir() ? QIdentityProxyModel::data(index, role)
                                : QVariant(chinese().formattedDataSize(file.size()));
        case kDateColumn:
            return chinese().toString(file.lastModified(), QLocale::ShortFormat);
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }

private:
    // QFileSystemModel's columns: name, size, type, date modified.
    static constexpr int kSizeColumn = 1;
    static constexpr int kDateColumn = 3;
};

} // namespace

void showFilesInChinese(QFileDialog& dialog) {
    dialog.setLocale(chinese());
    dialog.setProxyModel(new ChineseFileColumns(&dialog));
}

QString askSaveFileName(QWidget* parent, const QString& title, const QString& path,
                        const QString& filter) {
    QFileDialog dialog(parent, title, path, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    showFilesInChinese(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().front();
}

} // namespace wuge
