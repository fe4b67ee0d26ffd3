#include "app/window/error_box.h"
#include "reading/error.h"
#include "reading/gbk_text.h"
#include "window_test_support.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <new>
#include <stdexcept>

namespace wuge::testing {

using namespace Qt::Literals::StringLiterals;

namespace {

// Throws from its event handler, like a handler that reaches Qt without the guard.
class FailingReceiver : public QObject {
public:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            throw Error(utf8ToGbk("数据库已锁定"));
        }
        return QObject::event(event);
    }
};

} // namespace

class ErrorBoxTest : public QObject {
    Q_OBJECT

private slots:
    void titleFromExecutableName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain name") << u"/usr/lib/wuge/wuge"_s << u"wuge"_s;
        QTest::newRow("extension and capitals") << u"/opt/Wuge/WUGE.EXE"_s << u"Wuge"_s;
        QTest::newRow("cut at the first dot") << u"/a.b/Name.tar.gz"_s << u"Name"_s;
        QTest::newRow("first character as it is") << u"/bin/wUGE-Cli"_s << u"wuge-cli"_s;
        QTest::newRow("name starting with a dot") << u"/bin/.Wuge"_s << u""_s;
    }
    void titleFromExecutableName() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(errorBoxTitle(path), title);
    }

    // Qt's own texts are Chinese although the tests run in the C locale; our boxes' titles too,
    // except the error box's, which is the program's name.
    void qtTextsAreChinese() {
        ModalBoxWatcher boxes;
        guarded([] { throw std::runtime_error("disk full"); })();
        showWarningBox(u"文件已损坏"_s);
        QCOMPARE(boxes.boxes().size(), 2u);
        QCOMPARE(boxes.boxes()[0].title, errorBoxTitle(QCoreApplication::applicationFilePath()));
        QCOMPARE(boxes.boxes()[0].okText, u"确定"_s);
        QCOMPARE(boxes.boxes()[1].title, u"注意"_s);
        QCOMPARE(boxes.boxes()[1].okText, u"确定"_s);

        QLineEdit edit;
        const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            texts << action->text();
        }
        QVERIFY2(texts.join(u' ').contains(u"粘贴"_s), qPrintable(texts.join(u' ')));

        QFileDialog dialog(nullptr, u"导出"_s);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        const auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QVERIFY(buttons != nullptr);
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), u"取消"_s);
    }

    // Whatever escapes an event handler is shown and the event counts as handled.
    void applicationShowsWhatEscapesAHandler() {
        FailingReceiver receiver;
        ModalBoxWatcher boxes;
        QEvent event(QEvent::User);
        QVERIFY(QCoreApplication::sendEvent(&receiver, &event));

        QCOMPARE(boxes.boxes().size(), 1u);
        QCOMPARE(boxes.boxes().front().text, u"数据库已锁定."_s);
        QCOMPARE(boxes.boxes().front().icon, QMessageBox::Critical);
    }

    // Handlers connected through guarded() never let an exception reach Qt.
    void guardedHandlerShowsItsFailure() {
        ModalBoxWatcher boxes;
        guarded([] { throw std::runtime_error("disk full"); })();
        QCOMPARE(boxes.boxes().size(), 1u);
        QCOMPARE(boxes.boxes().front().text, u"disk full."_s);
    }

    // Running out of memory is said in words; a library's text that is not UTF-8 still shows.
    void guardedHandlerShowsAnyStandardFailure_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("no memory") << 0 << u"内存不足，无法完成."_s;
        QTest::newRow("bytes that are no UTF-8") << 1 << u"bad ?? text."_s;
    }
    void guardedHandlerShowsAnyStandardFailure() {
        QFETCH(int, kind);
        QFETCH(QString, text);
        ModalBoxWatcher boxes;
        guarded([kind] {
            if (kind == 0) {
                throw std::bad_alloc();
            }
            throw std::runtime_error("bad \xff\xfe text");
        })();
        QCOMPARE(boxes.boxes().size(), 1u);
        QCOMPARE(boxes.boxes().front().text, text);
    }
};

int runErrorBoxTests(int argc, char** argv) {
    ErrorBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace wuge::testing

#include "error_box_test.moc"
