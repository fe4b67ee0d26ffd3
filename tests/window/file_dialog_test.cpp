#include "app/window/chinese_file_dialog.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace wuge::testing {

using namespace Qt::Literals::StringLiterals;

// Qt's own file dialog speaks Chinese under C.UTF-8, where the tests run: its words by the
// translations, its sizes and dates by the dialog's own formatting.
class FileDialogTest : public QObject {
    Q_OBJECT

private slots:
    void columnsInChinese() {
        const QTemporaryDir folder;
        QFile file(folder.filePath(u"名字.csv"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QFileDialog dialog(nullptr, u"导出"_s, folder.path());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        showFilesInChinese(dialog);
        dialog.setViewMode(QFileDialog::Detail);
        dialog.show();
        auto* view = dialog.findChild<QTreeView*>(u"treeView"_s);
        QVERIFY(view != nullptr);
        const QAbstractItemModel& model = *view->model();
        QTRY_COMPARE(model.rowCount(view->rootIndex()), 1);
        const QModelIndex name = model.index(0, 0, view->rootIndex());
        QCOMPARE(name.data().toString(), u"名字.csv"_s);
        QCOMPARE(name.siblingAtColumn(1).data().toString(), u"0 字节"_s);
        const QString date = name.siblingAtColumn(3).data().toString();
        QVERIFY2(date.startsWith(QString::number(QDate::currentDate().year())), qPrintable(date));
        QStringList headers;
        for (int column = 0; column < 4; ++column) {
            headers << model.headerData(column, Qt::Horizontal).toString();
        }
        QCOMPARE(headers, (QStringList{u"名称"_s, u"体积"_s, u"类型"_s, u"修改日期"_s}));
    }
};

int runFileDialogTests(int argc, char** argv) {
    FileDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace wuge::testing

#include "file_dialog_test.moc"
