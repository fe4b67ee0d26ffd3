#include "app/window/error_box.h"
#include "app/window/flat_controls.h"
#include "app/window/main_window.h"
#include "app/window/picture.h"
#include "tests/support/fixture_database.h"
#include "window_test_support.h"

#include <QAction>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>

namespace wuge::testing {

using namespace Qt::Literals::StringLiterals;

namespace {

const auto kHost = u"wuge.test"_s;

// 李 7 with 家 10 and 欣 8 gives the grids heaven 8, person 17, earth 18, outer 8, total 25;
// 李欣家 gives 8, 15, 18, 10, 25. Each grid of 李家欣 has its own verdict, so a caption in the
// wrong panel shows. The score of 李家欣 is 0.09·50 + 0.22·60 + 0.16·70 + 0.09·50 + 0.22·80 +
// 0.22·90 = 70.8, shown as 71. 李家乙 needs the missing number 11 for its earth grid.
void addReadingRows(FixtureDatabase& database) {
    database.addStrokes({{"李", "7"},
                         {"家", "10"},
                         {"欣", "8"},
                         {"乙", "1"},
                         {"<b>x</b>", "7"},
                         {"昕", "'<img src=x>'"}});
    database.addNumbers({{8, "吉", 50, "金", "八数<BR>刚毅"},
                         {10, "凶", 20, "金", "十数"},
                         {15, "吉", 65, "金", "十五数"},
                         {17, "大吉", 60, "金", "十七数"},
                         {18, "半吉", 70, "金", "十八数<BR><BR>有志"},
                         {25, "中吉", 80, "土", "二十五数"}});
    database.addCombinations({{"金金金", "吉", 90}});
}

const QString kReportOfLiJiaxin =
    u"李家欣的天格分析： （吉） （天格乃祖先留下来的，其数理对人影响不大。）\n\n八数\n刚毅\n\n"
    u"李家欣的人格分析： （大吉） "
    u"（人格，又称\"主运\"，是整个姓名的中心点，人一生的命运，均由此人格推断。）\n\n"
    u"十七数\n\n"
    u"李家欣的地格分析： （半吉） （称为\"前运\"，主管人中年以前的活动力）\n\n十八数\n\n有志\n\n"
    u"李家欣的外格分析： （吉） "
    u"（外格又称变格，影响人的社交能力、智慧等，其数理不用重点去看。）\n\n"
    u"八数\n刚毅\n\n"
    u"李家欣的总格分析： （中吉） （又称\"后运\",主中年至晚年的命运。）\n\n二十五数\n"_s;

// Everything the window shows that a reading can change.
struct Screen {
    QStringList panels; // FlatPanel7, FlatPanel1 to FlatPanel5, FlatPanel6
    QString report;
    QString button;

    friend bool operator==(const Screen&, const Screen&) = default;
};

class Window {
public:
    explicit Window(const std::filesystem::path& database, GridRules rules = GridRules::Program)
        : form_(Settings{QString::fromLatin1(kFixturePassword), kHost, u"<b>me</b>@wuge.test"_s,
                         rules},
                database.string()) {
        form_.show();
    }

    TForm1& form() { return form_; }
    template <typename T> T& control(const QString& name) {
        auto* found = form_.findChild<T*>(name);
        if (found == nullptr) {
            qFatal("no control %s", qPrintable(name));
        }
        return *found;
    }

    void typeName(const QString& surname, const QString& givenName) {
        for (const auto& [edit, text] :
             {std::pair{u"FlatEdit1"_s, surname}, {u"FlatEdit2"_s, givenName}}) {
            auto& field = control<TFlatEdit>(edit);
            field.selectAll();
            field.del();
            typeText(field, text);
        }
    }

    void press() { QTest::mouseClick(&control<TFlatButton>(u"FlatButton1"_s), Qt::LeftButton); }

    Screen screen() {
        Screen shown;
        for (const auto* name : {"FlatPanel7", "FlatPanel1", "FlatPanel2", "FlatPanel3",
                                 "FlatPanel4", "FlatPanel5", "FlatPanel6"}) {
            shown.panels << control<TFlatPanel>(QString::fromLatin1(name)).text();
        }
        shown.report = control<TFlatMemo>(u"FlatMemo1"_s).toPlainText();
        shown.button = control<TFlatButton>(u"FlatButton1"_s).text();
        return shown;
    }

private:
    TForm1 form_;
};

// The program icon, which every window and message box shows.
const QList<QSize> kProgramIconSizes{{16, 16}, {32, 32},   {48, 48},
                                     {64, 64}, {128, 128}, {256, 256}};

const QStringList kPanelsOfLiJiaxin{u"李家欣"_s,       u"天格：(吉)"_s, u"人格：(大吉)"_s,
                                    u"地格：(半吉)"_s, u"外格：(吉)"_s, u"总格：(中吉)"_s,
                                    u"得分：(71)"_s};

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        database_ = std::make_unique<FixtureDatabase>();
        addReadingRows(*database_);
    }

    void completeReadingShowsEverything_data() {
        QTest::addColumn<int>("gender");
        QTest::newRow("gender box as designed") << -1;
        QTest::newRow("gender 女 chosen") << 1;
    }
    void completeReadingShowsEverything() {
        QFETCH(int, gender);
        Window window(database_->path());
        window.control<TFlatComboBox>(u"FlatComboBox1"_s).setCurrentIndex(gender);
        window.typeName(u"李"_s, u"家欣"_s);
        ModalBoxWatcher boxes;
        window.press();

        QCOMPARE(boxes.boxes().size(), 0u);
        const Screen shown = window.screen();
        QCOMPARE(shown.panels, kPanelsOfLiJiaxin);
        QCOMPARE(shown.report, kReportOfLiJiaxin);
        QCOMPARE(shown.button, u"查看总论"_s);
        QVERIFY(window.form().isVisible());
    }

    // The window reads by the grid rules of its settings: under the standard ones 李家欣 has
    // the outer grid 1 + 8 = 9 instead of 8, and the score 69 instead of 71.
    void readsByTheGridRulesOfTheSettings() {
        database_->addNumbers({{9, "凶", 30, "水", "九数"}});
        Window window(database_->path(), GridRules::Standard);
        window.typeName(u"李"_s, u"家欣"_s);
        ModalBoxWatcher boxes;
        window.press();

        QCOMPARE(boxes.boxes().size(), 0u);
        QStringList panels = kPanelsOfLiJiaxin;
        panels[4] = u"外格：(凶)"_s;
        panels[6] = u"得分：(69)"_s;
        QCOMPARE(window.screen().panels, panels);
    }

    // In the summary state a press (a click, or Space on the focused button) ends the program
    // and opens the summary page, and the name typed meanwhile is still read and shown.
    void summaryPressClosesThenReads_data() {
        QTest::addColumn<bool>("bySpace");
        QTest::newRow("click") << false;
        QTest::newRow("Space on the button") << true;
    }
    void summaryPressClosesThenReads() {
        QFETCH(bool, bySpace);
        Window window(database_->path());
        BrowserRecorder browser;
        window.typeName(u"李"_s, u"家欣"_s);
        window.press();
        QVERIFY(browser.opened().empty());

        window.typeName(u"李"_s, u"欣家"_s);
        auto& button = window.control<TFlatButton>(u"FlatButton1"_s);
        // The press comes from the running event loop, which ends once the window has closed.
        QTimer::singleShot(0, &window.form(), [&window, &button, bySpace] {
            if (bySpace) {
                button.setFocus();
                QTest::keyClick(&button, Qt::Key_Space);
            } else {
                window.press();
            }
        });
        QTimer::singleShot(5000, &window.form(), [] { QCoreApplication::exit(1); });
        QCOMPARE(QCoreApplication::exec(), 0);

        QCOMPARE(browser.opened(), std::vector{QUrl(u"http://wuge.test/suanming/sm/index.asp"_s)});
        QVERIFY(!window.form().isVisible());
        const Screen shown = window.screen();
        QCOMPARE(shown.panels,
                 (QStringList{u"李欣家"_s, u"天格：(吉)"_s, u"人格：(吉)"_s, u"地格：(半吉)"_s,
                              u"外格：(凶)"_s, u"总格：(中吉)"_s, u"得分：(69)"_s}));
        QVERIFY(shown.report.startsWith(u"李欣家的天格分析"_s));
        QCOMPARE(shown.button, u"查看总论"_s);
    }

    // Enter in either name field reads the name, in both states of the button; it never takes
    // the summary state's exit, which would close the program with everything typed in it.
    void enterInANameFieldReadsTheName_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("key");
        QTest::newRow("Return in the surname") << u"FlatEdit1"_s << int(Qt::Key_Return);
        QTest::newRow("keypad Enter in the given name") << u"FlatEdit2"_s << int(Qt::Key_Enter);
    }
    void enterInANameFieldReadsTheName() {
        QFETCH(QString, edit);
        QFETCH(int, key);
        Window window(database_->path());
        BrowserRecorder browser;
        ModalBoxWatcher boxes;
        auto& field = window.control<TFlatEdit>(edit);
        const auto enter = [&field, key] { QTest::keyClick(&field, Qt::Key(key)); };
        window.typeName(u"李"_s, u"家欣"_s);
        enter();
        QCOMPARE(window.screen().panels, kPanelsOfLiJiaxin);
        QCOMPARE(window.screen().button, u"查看总论"_s);

        window.typeName(u"李"_s, u"欣家"_s);
        enter();
        QCOMPARE(window.screen().panels.front(), u"李欣家"_s);
        QCOMPARE(window.screen().panels.back(), u"得分：(69)"_s);
        QCOMPARE(window.screen().button, u"查看总论"_s);
        QVERIFY(window.form().isVisible());
        QVERIFY(browser.opened().empty());
        QCOMPARE(boxes.boxes().size(), 0u);
    }

    // A press that fails before any result shows the error and changes nothing on screen. The
    // reading's own message stands as it is, with a line in plain words beneath it.
    void failedPressChangesNothing_data() {
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("givenName");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("hint");
        const QString noRow = u"'' is not a valid integer value."_s;
        QTest::newRow("both edits empty") << u""_s << u""_s << noRow << u"请输入姓和名字。"_s;
        QTest::newRow("surname empty") << u" "_s << u"家欣"_s << noRow << u"请输入姓。"_s;
        QTest::newRow("given name empty") << u"李"_s << u"  "_s << noRow << u"请输入名字。"_s;
        QTest::newRow("character missing from the database")
            << u"李"_s << u"无"_s << noRow << u"名“无”中有参考数据里没有的字，请换用常用汉字。"_s;
        QTest::newRow("surname in Latin letters")
            << u"Li"_s << u"家欣"_s << noRow << u"姓“Li”中有参考数据里没有的字，请换用常用汉字。"_s;
        QTest::newRow("given name in Latin letters")
            << u"李"_s << u"abc"_s << noRow << u"名“abc”中有参考数据里没有的字，请换用常用汉字。"_s;
        QTest::newRow("markup in a given name")
            << u"李"_s << u"<i>y</i>"_s << noRow
            << u"名“<i>y</i>”中有参考数据里没有的字，请换用常用汉字。"_s;
        QTest::newRow("pasted page as the surname")
            << QString(20000, u'家') << u"家欣"_s << noRow
            << u"姓“家家家家家家家家…”不是已知的姓，请检查是否写对（名字的字请写在名字一栏）。"_s;
        QTest::newRow("markup in a stroke count")
            << u"昕"_s << u"家欣"_s << u"'<img src=x>' is not a valid integer value."_s
            << u"参考数据里“昕”的笔画数有误，请换用完好的 wugeshu.dat。"_s;
        QTest::newRow("character without a GBK form")
            << u"李"_s << u"家😀"_s << u"字符 U+1F600 没有 GBK 编码，无法使用."_s
            << u"名“家😀”中的“😀”不在本程序的字库里，请换一个字。"_s;
    }
    void failedPressChangesNothing() {
        QFETCH(QString, surname);
        QFETCH(QString, givenName);
        QFETCH(QString, message);
        QFETCH(QString, hint);
        Window window(database_->path());
        window.typeName(surname, givenName);
        const Screen before = window.screen();
        ModalBoxWatcher boxes;
        window.press();

        QCOMPARE(boxes.boxes().size(), 1u);
        const ShownBox& box = boxes.boxes().front();
        QCOMPARE(box.text, message);
        QCOMPARE(box.informativeText, hint);
        QCOMPARE(box.informativeFormat, Qt::PlainText);
        QCOMPARE(box.title, errorBoxTitle(QCoreApplication::applicationFilePath()));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box.textFormat, Qt::PlainText);
        QCOMPARE(box.iconSizes, kProgramIconSizes);
        QVERIFY(window.screen() == before);
        QCOMPARE(before.button, u"电脑测算"_s);
        QVERIFY(window.form().isVisible());
    }

    // Whatever is typed, a press ends in a reading or in the error box, and the window goes on
    // working: a good name read afterwards shows in full.
    void badInputKeepsTheWindowUsable_data() {
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("givenName");
        QTest::addColumn<QString>("message"); // empty: the reading completes
        const QString noRow = u"'' is not a valid integer value."_s;
        QTest::newRow("blank names") << u"  "_s << u" "_s << noRow;
        QTest::newRow("control characters") << u"\u0001李\u0007"_s << u"\u001B"_s << noRow;
        QTest::newRow("SQL text") << u"' OR 1=1 --"_s << u"\"; DROP TABLE china; --"_s << noRow;
        QTest::newRow("a very long given name") << u"李"_s << QString(100000, u'家') << noRow;
        QTest::newRow("a marker in the name") << u"<BR>"_s << u"家欣"_s << QString();
        QTest::newRow("markup") << u"<b>x</b>"_s << u"<i>y</i>"_s << noRow;
    }
    void badInputKeepsTheWindowUsable() {
        QFETCH(QString, surname);
        QFETCH(QString, givenName);
        QFETCH(QString, message);
        database_->addStrokes({{"<BR>", "7"}});
        Window window(database_->path());
        window.typeName(surname, givenName);
        {
            ModalBoxWatcher boxes;
            window.press();
            if (message.isEmpty()) {
                QCOMPARE(boxes.boxes().size(), 0u);
                // The marker is a line break in the report, even where the name brought it.
                QVERIFY(window.screen().report.startsWith(u"\n家欣的天格分析"_s));
            } else {
                QCOMPARE(boxes.boxes().size(), 1u);
                QCOMPARE(boxes.boxes().front().text, message);
            }
        }
        QVERIFY(window.form().isVisible());
        const QString button = window.screen().button;
        window.typeName(u"李"_s, u"家欣"_s);
        if (button == u"电脑测算"_s) {
            ModalBoxWatcher boxes;
            window.press();
            QCOMPARE(boxes.boxes().size(), 0u);
            QCOMPARE(window.screen().panels, kPanelsOfLiJiaxin);
        }
    }

    // A reading that stops at a missing number keeps what it showed up to there.
    void readingStoppedHalfWayKeepsEarlierResults() {
        Window window(database_->path());
        const Screen before = window.screen();
        window.typeName(u"李"_s, u"家乙"_s);
        ModalBoxWatcher boxes;
        window.press();

        QCOMPARE(boxes.boxes().size(), 1u);
        const Screen shown = window.screen();
        QCOMPARE(shown.panels, (QStringList{u"李家乙"_s, u"天格：(吉)"_s, u"人格：(大吉)"_s,
                                            u"地格：()"_s, u"外格"_s, u"总格"_s, u"得分"_s}));
        QCOMPARE(shown.report, before.report);
        QCOMPARE(shown.button, u"电脑测算"_s);
    }

    // The window opens without the database file; the first press reports the engine's error,
    // and a press after the file has appeared reads the name.
    void databaseFileAbsentAtFirstPress() {
        QTemporaryDir directory;
        const std::filesystem::path path =
            std::filesystem::path(directory.path().toStdString()) / "wugeshu.dat";
        Window window(path);
        QVERIFY(QTest::qWaitForWindowExposed(&window.form()));
        window.typeName(u"李"_s, u"家欣"_s);
        const Screen before = window.screen();
        {
            ModalBoxWatcher boxes;
            window.press();
            QCOMPARE(boxes.boxes().size(), 1u);
            QVERIFY(!boxes.boxes().front().text.isEmpty());
            // Nothing is wrong with the name: no line beneath sends the user to change it.
            QCOMPARE(boxes.boxes().front().informativeText, QString());
            QVERIFY(window.screen() == before);
        }

        std::filesystem::copy_file(database_->path(), path);
        ModalBoxWatcher boxes;
        window.press();
        QCOMPARE(boxes.boxes().size(), 0u);
        QCOMPARE(window.screen().panels, kPanelsOfLiJiaxin);
    }

    // Text typed into the gender box and Enter add no item to it: it keeps 男 and 女.
    void genderBoxNeverAddsItems() {
        Window window(database_->path());
        auto& gender = window.control<TFlatComboBox>(u"FlatComboBox1"_s);
        window.form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window.form()));
        gender.setFocus();
        gender.lineEdit()->selectAll();
        typeText(*gender.lineEdit(), u"男孩"_s);
        QTest::keyClick(gender.lineEdit(), Qt::Key_Return);
        QCOMPARE(gender.count(), 2);
        QCOMPARE(gender.itemText(0), u"男"_s);
        QCOMPARE(gender.itemText(1), u"女"_s);
    }

    void aboutBox() {
        Window window(database_->path());
        ModalBoxWatcher boxes;
        window.control<QAction>(u"N1"_s).trigger();

        QCOMPARE(boxes.boxes().size(), 1u);
        const ShownBox& box = boxes.boxes().front();
        QCOMPARE(box.text, u"姓名测试软件\r\n作者邮箱：<b>me</b>@wuge.test"_s);
        QCOMPARE(box.title, u"姓名测试"_s);
        QCOMPARE(box.icon, QMessageBox::Question);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box.textFormat, Qt::PlainText);
        QCOMPARE(box.iconSizes, kProgramIconSizes);
        QCOMPARE(window.form().windowIcon().availableSizes(), kProgramIconSizes);
    }

    void bannerOpensItsPageEveryTime() {
        Window window(database_->path());
        window.typeName(u"李"_s, u"家欣"_s);
        window.press();
        const Screen before = window.screen();
        BrowserRecorder browser;
        for (int click = 0; click < 3; ++click) {
            QTest::mouseClick(&window.control<TImage>(u"Image1"_s), Qt::LeftButton);
        }

        const QUrl page(u"http://wuge.test/suanming/index.asp"_s);
        QCOMPARE(browser.opened(), (std::vector{page, page, page}));
        QVERIFY(window.screen() == before);
        QVERIFY(window.form().isVisible());
    }

    // Names and database texts are shown as they are, never read as markup.
    void markupInANameShowsLiterally() {
        Window window(database_->path());
        window.typeName(u"<b>x</b>"_s, u"家欣"_s);
        window.press();

        const Screen shown = window.screen();
        QCOMPARE(shown.panels.front(), u"<b>x</b>家欣"_s);
        QVERIFY(shown.report.startsWith(u"<b>x</b>家欣的天格分析"_s));
        for (const QLabel* label : window.form().findChildren<QLabel*>()) {
            if (!label->text().isEmpty()) {
                QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));
            }
        }
    }

private:
    std::unique_ptr<FixtureDatabase> database_;
};

int runMainWindowTests(int argc, char** argv) {
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace wuge::testing

#include "main_window_test.moc"
