#include "app/window/flat_controls.h"
#include "app/window/main_window.h"
#include "app/window/name_suggestions_window.h"
#include "tests/support/fixture_database.h"
#include "tests/support/name_pool_fixture.h"
#include "window_test_support.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <memory>

namespace wuge::testing {

using namespace Qt::Literals::StringLiterals;

namespace {

// The main window on a fixture with the name pool, and its 起名 window once opened.
class Windows {
public:
    explicit Windows(const FixtureDatabase& database)
        : form_(Settings{QString::fromLatin1(kFixturePassword), u"wuge.test"_s, u"a@b"_s},
                database.path().string()) {
        form_.show();
    }

    TForm1& form() { return form_; }
    template <typename T> T& main(const QString& name) { return find<T>(form_, name); }
    template <typename T> T& suggestions(const QString& name) {
        return find<T>(*form_.findChild<NameSuggestionsWindow*>(), name);
    }

    // Opens 起名 with this surname and gender in the main window.
    void open(const QString& surname, int gender) {
        main<TFlatEdit>(u"FlatEdit1"_s).setText(surname);
        main<TFlatComboBox>(u"FlatComboBox1"_s).setCurrentIndex(gender);
        main<QAction>(u"N2"_s).trigger();
        if (!QTest::qWaitForWindowExposed(form_.findChild<NameSuggestionsWindow*>())) {
            qFatal("the 起名 window was not shown");
        }
    }

    QTableView& table() { return suggestions<QTableView>(u"suggestionTable"_s); }
    QString cell(int row, int column) {
        return table().model()->index(row, column).data().toString();
    }

private:
    template <typename T> static T& find(QObject& parent, const QString& name) {
        auto* found = parent.findChild<T*>(name);
        if (found == nullptr) {
            qFatal("no control %s", qPrintable(name));
        }
        return *found;
    }

    TForm1 form_;
};

} // namespace

class NameSuggestionsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        database_ = std::make_unique<FixtureDatabase>();
        addNamePool(*database_);
    }
    void cleanupTestCase() { database_.reset(); }

    // Opened from the menu, the window takes the surname and gender and lists names at once.
    void opensWithTheMainWindowsNameAndLists() {
        Windows windows(*database_);
        windows.open(u" 王"_s, 1);

        QCOMPARE(windows.suggestions<QLineEdit>(u"surnameEdit"_s).text(), u"王"_s);
        QCOMPARE(windows.suggestions<QComboBox>(u"genderBox"_s).currentText(), u"女"_s);
        QCOMPARE(windows.suggestions<QComboBox>(u"lengthBox"_s).currentText(), u"二字"_s);
        const int rows = windows.table().model()->rowCount();
        QVERIFY(rows > 0);
        QCOMPARE(windows.suggestions<QLabel>(u"countLabel"_s).text(), u"共 %1 个名字"_s.arg(rows));
        for (int row = 0; row < rows; ++row) {
            const QString name = windows.cell(row, 0);
            QVERIFY2(name.startsWith(u'王') && !name.contains(u'明') && !name.contains(u'刚'),
                     qPrintable(name));
        }
        QVERIFY(!windows.form().findChild<NameSuggestionsWindow*>()->isModal());
    }

    // Double-click or Enter reads the name in the main window as a press would, also in the
    // summary state, which it never leaves by.
    void choosingARowReadsItInTheMainWindow() {
        Windows windows(*database_);
        BrowserRecorder browser;
        ModalBoxWatcher boxes;
        windows.open(u"王"_s, 1);
        QTableView& table = windows.table();
        for (const int row : {0, 1}) {
            const QModelIndex index = table.model()->index(row, 0);
            if (row == 0) {
                const QRect cell = table.visualRect(index);
                // A double-click comes after a first click, which QTest's alone does not send.
                QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
                QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, cell.center());
            } else {
                table.setCurrentIndex(index);
                QTest::keyClick(&table, Qt::Key_Return);
            }
            const QString name = windows.cell(row, 0);
            QCOMPARE(windows.main<TFlatPanel>(u"FlatPanel7"_s).text(), name);
            QCOMPARE(windows.main<TFlatPanel>(u"FlatPanel6"_s).text(),
                     u"得分：(%1)"_s.arg(windows.cell(row, 2)));
            QCOMPARE(windows.main<TFlatEdit>(u"FlatEdit1"_s).text() +
                         windows.main<TFlatEdit>(u"FlatEdit2"_s).text(),
                     name);
            QCOMPARE(windows.main<TFlatButton>(u"FlatButton1"_s).text(), u"查看总论"_s);
            QVERIFY(windows.main<TFlatMemo>(u"FlatMemo1"_s).toPlainText().startsWith(name));
        }
        QVERIFY(windows.form().isVisible());
        QVERIFY(browser.opened().empty());
        QCOMPARE(boxes.boxes().size(), 0u);
    }

    // Problems show in the window, not in a box, and clear once the input is good again.
    void problemsShowInline_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown surname")
            << u"surnameEdit"_s << u"龘"_s << u"姓“龘”不在参考数据中"_s;
        QTest::newRow("no surname") << u"surnameEdit"_s << u""_s << u"请填写姓。"_s;
        QTest::newRow("unknown fixed character")
            << u"fixedEdit"_s << u"龘"_s << u"固定的字“龘”不在参考数据中"_s;
        QTest::newRow("character without GBK form")
            << u"surnameEdit"_s << u"😀"_s << u"字符 U+1F600 没有 GBK 编码，无法使用"_s;
    }
    void problemsShowInline() {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Windows windows(*database_);
        ModalBoxWatcher boxes;
        windows.open(u"王"_s, 0);
        auto& edit = windows.suggestions<QLineEdit>(control);
        const QString before = edit.text();
        auto& label = windows.suggestions<QLabel>(u"messageLabel"_s);
        edit.setText(text);
        QTRY_COMPARE(label.text(), message);
        QVERIFY(label.isVisible());
        QCOMPARE(label.textFormat(), Qt::PlainText);
        QCOMPARE(windows.table().model()->rowCount(), 0);

        edit.setText(before);
        QTRY_VERIFY(windows.table().model()->rowCount() > 0);
        QVERIFY(!label.isVisible());
        QCOMPARE(boxes.boxes().size(), 0u);
    }

    void ctrlCCopiesTheSelectedNames() {
        Windows windows(*database_);
        windows.open(u"王"_s, 2);
        QTableView& table = windows.table();
        table.selectRow(2);
        table.selectionModel()->select(table.model()->index(0, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 windows.cell(0, 0) + u'\n' + windows.cell(2, 0));
    }

    // Sorting by a column reorders the rows; sorting by score again brings back the ranking.
    void sortsByColumnAndBack() {
        Windows windows(*database_);
        windows.open(u"王"_s, 2);
        QTableView& table = windows.table();
        QStringList ranked;
        for (int row = 0; row < table.model()->rowCount(); ++row) {
            ranked << windows.cell(row, 0);
        }
        table.sortByColumn(1, Qt::AscendingOrder);
        QStringList pinyin;
        for (int row = 0; row < table.model()->rowCount(); ++row) {
            pinyin << windows.cell(row, 1);
        }
        QVERIFY(std::ranges::is_sorted(pinyin));
        table.sortByColumn(2, Qt::DescendingOrder);
        QStringList again;
        for (int row = 0; row < table.model()->rowCount(); ++row) {
            again << windows.cell(row, 0);
        }
        QCOMPARE(again, ranked);
    }

    // A database made before the pool existed: the window says so and stays usable.
    void databaseWithoutThePool() {
        FixtureDatabase old;
        old.addStandardRows();
        Windows windows(old);
        ModalBoxWatcher boxes;
        windows.open(u"李"_s, 0);
        QCOMPARE(windows.suggestions<QLabel>(u"messageLabel"_s).text(),
                 u"参考数据库里没有起名用的表 name_characters，请换用新版的 wugeshu.dat"_s);
        QCOMPARE(boxes.boxes().size(), 0u);
    }

private:
    std::unique_ptr<FixtureDatabase> database_;
};

int runNameSuggestionsWindowTests(int argc, char** argv) {
    NameSuggestionsWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace wuge::testing

#include "name_suggestions_window_test.moc"
