#include "app/window/birth_chart_panel.h"
#include "naming/rank_key.h"
#include "suggestion_windows.h"
#include "tests/support/name_pool_fixture.h"
#include "window_test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <memory>

namespace wuge::testing {

using namespace Qt::Literals::StringLiterals;

namespace {

using Model = SuggestionTableModel;

// The five names first in pinyin order of the fixture's 33 for 王 (any gender): gāng gāng,
// gāng huá, gāng jiā, gāng jìng, gāng míng; by rank they stand 20th, 13th, 25th, 9th and 22nd.
const QStringList kFirstByPinyin{u"王刚华"_s, u"王刚佳"_s, u"王刚明"_s, u"王刚文"_s, u"王华刚"_s};

QStringList liftButtons() {
    QStringList names;
    auto& bar = Windows::suggestions<QWidget>(u"liftBar"_s);
    for (const QPushButton* button : bar.findChildren<QPushButton*>()) {
        names << button->objectName();
    }
    return names;
}

} // namespace

class NameSuggestionsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        database_ = std::make_unique<FixtureDatabase>();
        addNamePool(*database_);
        database_->execute("CREATE TABLE counted_forms (CNword TEXT PRIMARY KEY, form TEXT);"
                           "INSERT INTO counted_forms VALUES ('华', '華')");
    }
    void init() { forgetKeptChoices(); }
    void cleanupTestCase() {
        database_.reset();
        forgetKeptChoices();
    }

    // Opened from the menu, the window takes the surname and gender and lists names at once.
    void opensWithTheMainWindowsNameAndLists() {
        Windows windows(*database_);
        windows.open(u" 王"_s, 1);

        auto& surname = windows.suggestions<QLineEdit>(u"surnameEdit"_s);
        QCOMPARE(surname.text(), u"王"_s);
        // Selected, so that a surname typed next replaces it.
        QCOMPARE(surname.selectedText(), u"王"_s);
        QCOMPARE(windows.suggestionsWindow().focusWidget(), &surname);
        QCOMPARE(windows.suggestions<QComboBox>(u"genderBox"_s).currentText(), u"女"_s);
        QCOMPARE(windows.suggestions<QComboBox>(u"lengthBox"_s).currentText(), u"二字"_s);
        const int rows = windows.table().model()->rowCount();
        QVERIFY(rows > 0);
        QCOMPARE(windows.suggestions<QLabel>(u"countLabel"_s).text(), u"共 %1 个名字"_s.arg(rows));
        for (const QString& name : windows.names()) {
            QVERIFY2(name.startsWith(u'王') && !name.contains(u'明') && !name.contains(u'刚'),
                     qPrintable(name));
        }
        QVERIFY(!windows.suggestionsWindow().isModal());
    }

    // Double-click or Enter reads the name in the main window as a press would, also in the
    // summary state, which it never leaves by; the main window comes to the front with it.
    void choosingARowReadsItInTheMainWindow() {
        Windows windows(*database_);
        BrowserRecorder browser;
        ModalBoxWatcher boxes;
        windows.open(u"王"_s, 1);
        QTableView& table = windows.table();
        for (const int row : {0, 1}) {
            windows.suggestionsWindow().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&windows.suggestionsWindow()));
            const QModelIndex index = table.model()->index(row, Model::Name);
            if (row == 0) {
                const QRect cell = table.visualRect(index);
                // A double-click comes after a first click, which QTest's alone does not send.
                QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
                QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, cell.center());
            } else {
                table.setCurrentIndex(index);
                QTest::keyClick(&table, Qt::Key_Return);
            }
            const QString name = windows.cell(row, Model::Name);
            QCOMPARE(windows.main<TFlatPanel>(u"FlatPanel7"_s).text(), name);
            QCOMPARE(windows.main<TFlatPanel>(u"FlatPanel6"_s).text(),
                     u"得分：(%1)"_s.arg(windows.cell(row, Model::Score)));
            QCOMPARE(windows.main<TFlatEdit>(u"FlatEdit1"_s).text() +
                         windows.main<TFlatEdit>(u"FlatEdit2"_s).text(),
                     name);
            QCOMPARE(windows.main<TFlatButton>(u"FlatButton1"_s).text(), u"查看总论"_s);
            QVERIFY(windows.main<TFlatMemo>(u"FlatMemo1"_s).toPlainText().startsWith(name));
            QTRY_COMPARE(QApplication::activeWindow(), &windows.form());
        }
        QVERIFY(windows.form().isVisible());
        QVERIFY(windows.suggestionsWindow().isVisible());
        QVERIFY(browser.opened().empty());
        QCOMPARE(boxes.boxes().size(), 0u);
    }

    // A chosen name is read for the gender it was found for; one found for either gender leaves
    // the main window's box as it was.
    void chosenNameCarriesItsGender() {
        Windows windows(*database_);
        windows.open(u"王"_s, -1);
        auto& shown = windows.main<TFlatComboBox>(u"FlatComboBox1"_s);
        auto& offered = windows.suggestions<QComboBox>(u"genderBox"_s);
        for (const auto& [found, read] :
             {std::pair{u"女"_s, u"女"_s}, {u"不限"_s, u"女"_s}, {u"男"_s, u"男"_s}}) {
            offered.setCurrentText(found);
            windows.table().setCurrentIndex(windows.table().model()->index(0, Model::Name));
            QTest::keyClick(&windows.table(), Qt::Key_Return);
            QCOMPARE(shown.currentText(), read);
        }
    }

    // After a chosen name the main window is in its summary state; Enter there reads the next
    // name and leaves both windows open with everything chosen in 起名.
    void enterInTheMainWindowKeepsSuggestionsOpen() {
        Windows windows(*database_);
        BrowserRecorder browser;
        windows.open(u"王"_s, 1);
        windows.suggestions<QLineEdit>(u"excludeEdit"_s).setText(u"静"_s);
        windows.table().setCurrentIndex(windows.table().model()->index(0, Model::Name));
        QTest::keyClick(&windows.table(), Qt::Key_Return);
        auto& given = windows.main<TFlatEdit>(u"FlatEdit2"_s);
        given.setText(u"明"_s);
        QTest::keyClick(&given, Qt::Key_Return);

        QCOMPARE(windows.main<TFlatPanel>(u"FlatPanel7"_s).text(), u"王明"_s);
        QVERIFY(browser.opened().empty());
        QVERIFY(windows.form().isVisible());
        QVERIFY(windows.suggestionsWindow().isVisible());
        QCOMPARE(windows.suggestions<QLineEdit>(u"excludeEdit"_s).text(), u"静"_s);
    }

    // The program ends with its main window: the 起名 window closes with it.
    void closingTheMainWindowClosesSuggestions() {
        Windows windows(*database_);
        windows.open(u"王"_s, 1);
        windows.form().close();
        QVERIFY(!windows.suggestionsWindow().isVisible());
    }

    // Problems show in the window, not in a box, in words a parent understands, quoting at most
    // a few characters of what was typed; they clear once the input is good again.
    void problemsShowInline_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // The surname in the main window's words.
        QTest::newRow("unknown surname")
            << u"surnameEdit"_s << u"龘"_s << u"姓“龘”中有参考数据里没有的字，请换用常用汉字。"_s;
        QTest::newRow("surname in Latin letters")
            << u"surnameEdit"_s << u"Li"_s << u"姓“Li”中有参考数据里没有的字，请换用常用汉字。"_s;
        QTest::newRow("known characters, no known surname")
            << u"surnameEdit"_s << u"欧阳文"_s
            << u"姓“欧阳文”不是已知的姓，请检查是否写对（名字的字请写在名字一栏）。"_s;
        QTest::newRow("no surname") << u"surnameEdit"_s << u""_s << u"请填写姓。"_s;
        QTest::newRow("pasted page as the surname")
            << u"surnameEdit"_s << QString(20000, u'龘')
            << u"姓“龘龘龘龘龘龘龘龘…”中有参考数据里没有的字，请换用常用汉字。"_s;
        QTest::newRow("unknown generation character")
            << u"fixedEdit"_s << u"龘"_s << u"辈分字“龘”不在参考数据中"_s;
        QTest::newRow("generation character no Han character")
            << u"fixedEdit"_s << u"a"_s << u"辈分字须是一个汉字。"_s;
        QTest::newRow("surname character without GBK form")
            << u"surnameEdit"_s << u"😀"_s << u"姓“😀”中的“😀”不在本程序的字库里，请换一个字。"_s;
        QTest::newRow("generation character beyond the BMP")
            << u"fixedEdit"_s << u"𠀀"_s << u"辈分字中的“𠀀”不在本程序的字库里，请换一个字。"_s;
        QTest::newRow("left-out character without GBK form")
            << u"excludeEdit"_s << u"静😀"_s << u"不用的字中的“😀”不在本程序的字库里，请换一个字。"_s;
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

    // The generation character field holds one character as the user sees it: a character
    // beyond the Basic Multilingual Plane stays whole, and a pasted word keeps its first.
    void generationCharacterFieldHoldsOneCharacter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("beyond the BMP") << u"𠀀"_s << u"𠀀"_s;
        QTest::newRow("pasted word") << u"子涵"_s << u"子"_s;
        QTest::newRow("pasted word beyond the BMP") << u"𠀀子"_s << u"𠀀"_s;
    }
    void generationCharacterFieldHoldsOneCharacter() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Windows windows(*database_);
        windows.open(u"王"_s, 2);
        auto& edit = windows.suggestions<QLineEdit>(u"fixedEdit"_s);
        typeText(edit, typed);
        QCOMPARE(edit.text(), kept);
    }

    // A generation character that is also left out is still used: the window says so.
    void generationCharacterAlsoLeftOutIsNoted() {
        Windows windows(*database_);
        windows.open(u"王"_s, 2);
        auto& note = windows.suggestions<QLabel>(u"noteLabel"_s);
        QVERIFY(!note.isVisible());
        windows.suggestions<QLineEdit>(u"fixedEdit"_s).setText(u"华"_s);
        windows.suggestions<QLineEdit>(u"excludeEdit"_s).setText(u"静华"_s);
        QTRY_VERIFY(note.isVisible());
        QCOMPARE(note.text(),
                 u"辈分字“华”也写在不用的字里：每个名字仍然有它，只是另一个字不再用它。"_s);
        QVERIFY(windows.names().contains(u"王华刚"_s));
        QVERIFY(!windows.names().contains(u"王华华"_s));
    }

    // A list that the choices empty says so and offers the choices that, each lifted alone,
    // give names; a press lifts that one.
    void emptyListSaysWhatToLift_data() {
        QTest::addColumn<QString>("fixed");
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("excluded");
        QTest::addColumn<int>("gender");
        QTest::addColumn<QStringList>("lifts");
        QTest::addColumn<QString>("firstCaption");
        // 丽 has 19 strokes: first, it makes the person grid 23, which is 凶; second, no
        // character with an odd count is left to make the earth grid even.
        // Five: 王丽丽 and 王丽李 (lì lǐ) would repeat it or its sound.
        QTest::newRow("generation character making every person grid bad")
            << u"丽"_s << 0 << u""_s << 2 << QStringList{u"liftAnyGrids"_s, u"liftNoFixed"_s}
            << u"不限人格、地格、总格的吉凶（5 个名字）"_s;
        QTest::newRow("every character left out")
            << u""_s << 0 << u"明佳华婷文静刚丽李"_s << 2 << QStringList{u"liftNoExclusions"_s}
            << u"清空不用的字（22 个名字）"_s;
        // Only 李 is left for a girl, and 王李李 would repeat it.
        QTest::newRow("a girl's characters all left out")
            << u""_s << 0 << u"佳华文婷静丽"_s << 1
            << QStringList{u"liftNoExclusions"_s, u"liftAnyGender"_s}
            << u"清空不用的字（12 个名字）"_s;
        // 王华文 is the one name left (the generation character is never repeated), and
        // wáng huá wén has one tone throughout.
        QTest::newRow("the one name left of one tone")
            << u"华"_s << 0 << u"明佳婷静刚丽李"_s << 2
            << QStringList{u"liftAnyTones"_s, u"liftNoExclusions"_s}
            << u"允许全名同一声调（1 个名字）"_s;
        QTest::newRow("no single choice enough")
            << u"丽"_s << 1 << u"明佳华婷文静刚丽李"_s << 2 << QStringList{} << u""_s;
    }
    void emptyListSaysWhatToLift() {
        QFETCH(QString, fixed);
        QFETCH(int, place);
        QFETCH(QString, excluded);
        QFETCH(int, gender);
        QFETCH(QStringList, lifts);
        QFETCH(QString, firstCaption);
        Windows windows(*database_);
        windows.open(u"王"_s, gender);
        windows.suggestions<QComboBox>(u"genderBox"_s).setCurrentIndex(gender);
        windows.suggestions<QLineEdit>(u"fixedEdit"_s).setText(fixed);
        windows.suggestions<QComboBox>(u"positionBox"_s).setCurrentIndex(place);
        windows.suggestions<QLineEdit>(u"excludeEdit"_s).setText(excluded);
        auto& message = windows.suggestions<QLabel>(u"messageLabel"_s);
        QTRY_VERIFY(message.isVisible());
        QCOMPARE(windows.table().model()->rowCount(), 0);
        QCOMPARE(windows.suggestions<QLabel>(u"countLabel"_s).text(), u"共 0 个名字"_s);
        QCOMPARE(liftButtons(), lifts);
        if (lifts.isEmpty()) {
            QCOMPARE(message.text(),
                     u"没有名字同时满足所有条件，只放宽一项也不够，请多放宽几项。"_s);
            return;
        }
        QCOMPARE(message.text(), u"没有名字同时满足所有条件。放宽下面任一项就有名字："_s);
        auto& first = windows.suggestions<QPushButton>(lifts.front());
        QCOMPARE(first.text(), firstCaption);
        QTest::mouseClick(&first, Qt::LeftButton);
        QVERIFY(windows.table().model()->rowCount() > 0);
        QVERIFY(!message.isVisible());
        QVERIFY(!windows.suggestions<QWidget>(u"liftBar"_s).isVisible());
    }

    // However many advice buttons there are, they wrap onto more lines rather than widen the
    // window; a size saved larger than the screen is not taken.
    void adviceNeverWidensTheWindow() {
        QSettings().setValue(u"suggestions/size"_s, QSize(5000, 4000));
        Windows windows(*database_);
        windows.open(u"王"_s, 2);
        auto& window = windows.suggestionsWindow();
        QVERIFY(window.width() < 5000 && window.height() < 4000);
        window.resize(700, 500);
        windows.suggestions<QLineEdit>(u"excludeEdit"_s).setText(u"明佳华婷文静刚丽李"_s);
        auto& bar = windows.suggestions<QWidget>(u"liftBar"_s);
        QTRY_VERIFY(bar.isVisible());
        for (int i = 0; i < 6; ++i) {
            bar.layout()->addWidget(
                new QPushButton(u"不限人格、地格、总格的吉凶（1000 个名字）"_s));
        }
        QApplication::processEvents();
        QVERIFY(window.minimumSizeHint().width() <= 700);
        QCOMPARE(window.width(), 700);
        const QList<QPushButton*> buttons = bar.findChildren<QPushButton*>();
        QVERIFY(buttons.back()->geometry().top() > buttons.front()->geometry().bottom());
        for (const QPushButton* button : buttons) {
            QVERIFY(button->geometry().right() < bar.width());
        }
    }

    // Every choice is kept when the window is closed and opened again, and in the next run.
    void choicesKeptBetweenOpeningsAndRuns() {
        const auto check = [](const QString& when) {
            const auto& w = Windows::suggestionsWindow();
            const QString at = u" (%1)"_s.arg(when);
            QVERIFY2(Windows::suggestions<QLineEdit>(u"surnameEdit"_s).text() == u"王"_s,
                     qPrintable(at));
            QCOMPARE(Windows::suggestions<QComboBox>(u"lengthBox"_s).currentIndex(), 0);
            QCOMPARE(Windows::suggestions<QComboBox>(u"genderBox"_s).currentText(), u"女"_s);
            QCOMPARE(Windows::suggestions<QLineEdit>(u"fixedEdit"_s).text(), u"婷"_s);
            QCOMPARE(Windows::suggestions<QComboBox>(u"positionBox"_s).currentIndex(), 0);
            QCOMPARE(Windows::suggestions<QLineEdit>(u"excludeEdit"_s).text(), u"静"_s);
            QCOMPARE(Windows::suggestions<QCheckBox>(u"goodGridsCheck"_s).isChecked(), false);
            QCOMPARE(Windows::suggestions<QCheckBox>(u"mixedTonesCheck"_s).isChecked(), false);
            const QHeaderView* header = Windows::table().horizontalHeader();
            QCOMPARE(header->sortIndicatorSection(), int(Model::Pinyin));
            QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
            QCOMPARE(w.size(), QSize(760, 500)); // within the test screen's 800 x 600
        };
        {
            Windows windows(*database_);
            windows.open(u"王"_s, -1);
            auto& window = windows.suggestionsWindow();
            windows.suggestions<QComboBox>(u"lengthBox"_s).setCurrentIndex(0);
            windows.suggestions<QComboBox>(u"genderBox"_s).setCurrentIndex(1);
            windows.suggestions<QLineEdit>(u"fixedEdit"_s).setText(u"婷"_s);
            windows.suggestions<QLineEdit>(u"excludeEdit"_s).setText(u"静"_s);
            windows.suggestions<QCheckBox>(u"goodGridsCheck"_s).setChecked(false);
            windows.suggestions<QCheckBox>(u"mixedTonesCheck"_s).setChecked(false);
            windows.table().sortByColumn(Model::Pinyin, Qt::DescendingOrder);
            window.resize(760, 500);
            QTest::keyClick(&window, Qt::Key_Escape);
            QVERIFY(!window.isVisible());
            windows.main<QAction>(u"N2"_s).trigger();
            check(u"opened again"_s);
        }
        Windows windows(*database_);
        windows.open(u""_s, -1);
        check(u"next run"_s);
        QTRY_VERIFY(windows.table().model()->rowCount() > 0);
    }

    // A gender or surname newly chosen in the main window is taken; the same one offered again
    // does not undo a choice made in 起名.
    void mainWindowOffersOnlyItsChanges() {
        Windows windows(*database_);
        windows.open(u"王"_s, -1);
        auto& gender = windows.suggestions<QComboBox>(u"genderBox"_s);
        QCOMPARE(gender.currentText(), u"不限"_s);
        const auto reopen = [&windows] {
            Windows::suggestionsWindow().close();
            windows.main<QAction>(u"N2"_s).trigger();
        };
        gender.setCurrentIndex(1);
        windows.suggestions<QLineEdit>(u"surnameEdit"_s).setText(u"李"_s);
        reopen();
        QCOMPARE(gender.currentText(), u"女"_s);
        QCOMPARE(windows.suggestions<QLineEdit>(u"surnameEdit"_s).text(), u"李"_s);

        // The focus passing through the main window's box is no pick, though the box then
        // may take its 男 as chosen.
        auto& mainGender = windows.main<TFlatComboBox>(u"FlatComboBox1"_s);
        windows.form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&windows.form()));
        mainGender.setFocus();
        QTest::keyClick(&mainGender, Qt::Key_Tab);
        QVERIFY(!mainGender.hasFocus());
        reopen();
        QCOMPARE(gender.currentText(), u"女"_s);

        windows.pickGender(0);
        windows.main<TFlatEdit>(u"FlatEdit1"_s).setText(u"欧阳"_s);
        reopen();
        QCOMPARE(gender.currentText(), u"男"_s);
        QCOMPARE(windows.suggestions<QLineEdit>(u"surnameEdit"_s).text(), u"欧阳"_s);

        gender.setCurrentIndex(1);
        reopen();
        QCOMPARE(gender.currentText(), u"女"_s);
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
                 windows.cell(0, Model::Name) + u'\n' + windows.cell(2, Model::Name));
    }

    // Sorting by pinyin follows the tones and takes the whole list; sorting by score again
    // brings back the ranking.
    void sortsByColumnAndBack() {
        Windows windows(*database_);
        windows.open(u"王"_s, 2);
        QTableView& table = windows.table();
        const QStringList ranked = windows.names();
        table.sortByColumn(Model::Pinyin, Qt::AscendingOrder);
        QCOMPARE(windows.names().mid(0, kFirstByPinyin.size()), kFirstByPinyin);
        table.sortByColumn(Model::Name, Qt::DescendingOrder);
        QCOMPARE(windows.names().mid(0, 3), (QStringList{u"王文静"_s, u"王文佳"_s, u"王文刚"_s}));
        table.sortByColumn(Model::Score, Qt::DescendingOrder);
        QCOMPARE(windows.names(), ranked);
    }

    // Tab leaves the table, as it leaves every other control; Esc and Ctrl+W close the window.
    void keyboard_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << false;
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << false;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier) << true;
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier) << true;
    }
    void keyboard() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, closes);
        Windows windows(*database_);
        windows.open(u"王"_s, 2);
        auto& window = windows.suggestionsWindow();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTableView& table = windows.table();
        table.setFocus();
        table.setCurrentIndex(table.model()->index(0, Model::Name));
        QTest::keyClick(&table, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(window.isVisible(), !closes);
        if (!closes) {
            QVERIFY(QApplication::focusWidget() != &table);
            QCOMPARE(QApplication::focusWidget()->window(), &window);
        }
    }

    // Esc in an open drop-down closes the drop-down, and only it.
    void escapeInADropDownClosesOnlyIt() {
        Windows windows(*database_);
        windows.open(u"王"_s, 2);
        auto& window = windows.suggestionsWindow();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto& box = windows.suggestions<QComboBox>(u"lengthBox"_s);
        box.setFocus();
        box.showPopup();
        QWidget* popup = QApplication::activePopupWidget();
        QVERIFY(popup != nullptr && popup->windowHandle() != nullptr);
        // As the desktop delivers it: to the window that has the keyboard, the drop-down.
        QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
        QVERIFY(!popup->isVisible());
        QVERIFY(window.isVisible());
        QCOMPARE(box.currentText(), u"二字"_s);
        // The next Esc is the window's own again.
        QTest::keyClick(&box, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }

    // At its smallest the window cuts no column short (but the long texts of 寓意 and 出处,
    // whose tooltips give them whole): a narrow table scrolls instead.
    void columnsShowTheirTextsAtTheSmallestSize() {
        Windows windows(*database_);
        windows.open(u"欧阳"_s, 2);
        auto& window = windows.suggestionsWindow();
        window.resize(1, 1);
        QVERIFY(window.width() < 700);
        QTableView& table = windows.table();
        QVERIFY(table.model()->rowCount() > 0);
        const QAbstractItemView& view = table; // where the width a column's texts need is public
        for (int column = 0; column < Model::ColumnCount; ++column) {
            if (table.isColumnHidden(column)) {
                continue; // 五行 without a birth chart
            }
            QVERIFY2(table.columnWidth(column) >= view.sizeHintForColumn(column),
                     qPrintable(table.model()->headerData(column, Qt::Horizontal).toString()));
        }
    }

    // At the window's usual size 出处 is in view: a long text is cut short there, and its
    // tooltip gives it whole.
    void sourceColumnInViewAtTheUsualSize() {
        FixtureDatabase database;
        addNamePool(database);
        database.addClassics(
            {{"唐诗", "一首题目很长很长很长很长很长的诗", "某人", "静华初照水天明"}});
        Windows windows(database);
        windows.open(u"王"_s, 2);
        QTableView& table = windows.table();
        const auto row = windows.names().indexOf(u"王静华"_s);
        QVERIFY(row >= 0);
        const QModelIndex source = table.model()->index(static_cast<int>(row), Model::Source);
        QVERIFY(shownToolTip(source.data(Qt::ToolTipRole).toString())
                    .contains(u"很长的诗（某人）\n静华初照水天明"_s));
        const QAbstractItemView& view = table;
        QVERIFY(table.columnWidth(Model::Source) < view.sizeHintForColumn(Model::Source));
        const QHeaderView& header = *table.horizontalHeader();
        QVERIFY(header.sectionViewportPosition(Model::Source) +
                    header.fontMetrics().horizontalAdvance(u"唐诗·一首"_s) <=
                table.viewport()->width());
    }

    // At the usual size the table does not scroll sideways; what the columns leave goes to
    // 寓意, while 出处 is no wider than its texts.
    void spareWidthGoesToTheMeaning() {
        Windows windows(*database_);
        windows.open(u"王"_s, 2);
        QTableView& table = windows.table();
        QVERIFY(table.model()->rowCount() > 0);
        const QHeaderView& header = *table.horizontalHeader();
        QCOMPARE(table.horizontalScrollBar()->maximum(), 0);
        QCOMPARE(header.length(), table.viewport()->width());
        const QAbstractItemView& view = table;
        QVERIFY(table.columnWidth(Model::Meaning) > view.sizeHintForColumn(Model::Meaning));
        QVERIFY(
            table.columnWidth(Model::Source) <=
            std::max(view.sizeHintForColumn(Model::Source), header.sectionSizeHint(Model::Source)));
        // A wider window widens 寓意 alone.
        const int source = table.columnWidth(Model::Source);
        const int meaning = table.columnWidth(Model::Meaning);
        const int viewport = table.viewport()->width();
        auto& window = windows.suggestionsWindow();
        window.resize(window.width() + 100, window.height());
        QTRY_VERIFY(table.viewport()->width() > viewport);
        QCOMPARE(table.columnWidth(Model::Meaning) - meaning, table.viewport()->width() - viewport);
        QCOMPARE(table.columnWidth(Model::Source), source);
        QCOMPARE(table.horizontalScrollBar()->maximum(), 0);
    }

    // Texts of the data file that look like markup show in the tooltips as they are: no
    // heading, no picture read from a local file.
    void toolTipsShowTheDataAsText() {
        FixtureDatabase database;
        addNamePool(database);
        const QString picture = u"<img src=\"/dev/zero\">"_s;
        const QString heading = u"<h1 style=\"color:red\">大</h1>"_s;
        database.execute("UPDATE name_characters SET meaning = '" + picture.toStdString() +
                         "' WHERE CNword = '静'");
        database.execute("UPDATE name_characters SET meaning = '" + heading.toStdString() +
                         "' WHERE CNword = '华'");
        database.addClassics({{"唐诗", "<b>题</b>", "<i>某人</i>", "静华<br>初照"}});
        Windows windows(database);
        windows.open(u"王"_s, 2);
        const auto row = static_cast<int>(windows.names().indexOf(u"王静华"_s));
        QVERIFY(row >= 0);
        const auto tipOf = [&](int column) {
            return shownToolTip(
                windows.table().model()->index(row, column).data(Qt::ToolTipRole).toString());
        };
        QCOMPARE(tipOf(Model::Meaning), u"静：%1\n华：%2"_s.arg(picture, heading));
        QCOMPARE(tipOf(Model::Source), u"唐诗·<b>题</b>（<i>某人</i>）\n静华<br>初照"_s);
    }

    // Each column header explains its column in a tooltip of its own.
    void everyColumnExplainsItself() {
        Windows windows(*database_);
        windows.open(u"王"_s, 2);
        QStringList tips;
        for (int column = 0; column < Model::ColumnCount; ++column) {
            const QString tip = windows.table()
                                    .model()
                                    ->headerData(column, Qt::Horizontal, Qt::ToolTipRole)
                                    .toString();
            QVERIFY2(tip.size() > 8 && !tips.contains(tip), qPrintable(QString::number(column)));
            tips << tip;
        }
    }

    // The 五行 column shows only while the list goes by a birth chart, each character's element
    // in order.
    void elementsColumnWhileTheChartIsOn() {
        Windows windows(*database_);
        windows.open(u"王"_s, 2);
        QTableView& table = windows.table();
        QVERIFY(table.isColumnHidden(Model::Elements));
        auto* panel = windows.suggestionsWindow().findChild<BirthChartPanel*>();
        QVERIFY(panel != nullptr);
        panel->findChild<QCheckBox*>()->setChecked(true);
        QTRY_VERIFY(!table.isColumnHidden(Model::Elements));
        QVERIFY(table.model()->rowCount() > 0);
        const QString elements = table.model()->index(0, Model::Elements).data().toString();
        QCOMPARE(elements.size(), 2);
        for (const QChar element : elements) {
            QVERIFY2(u"木火土金水?"_s.contains(element), qPrintable(elements));
        }
        panel->findChild<QCheckBox*>()->setChecked(false);
        QTRY_VERIFY(table.isColumnHidden(Model::Elements));
    }

    // The selected name's grids, strokes and three talents show beside the list, with the
    // form counted where it is another. 王 4 with 静 16 and 华 14: heaven 5 (凶), person 20,
    // earth 30, outer 14, total 34 (all 吉).
    void detailPaneShowsTheSelectedName() {
        Windows windows(*database_);
        windows.open(u"王"_s, 2);
        auto& details = windows.suggestions<QLabel>(u"detailLabel"_s);
        const QString empty = details.text();
        QCOMPARE(windows.cell(0, Model::Name), u"王静华"_s);
        windows.select({0});
        QCOMPARE(details.text(),
                 u"姓名：王静华\n拼音：wáng jìng huá\n性别：不限\n得分：32\n"
                 u"天格：5　凶\n（天格只由姓算出，同姓的名字都一样，吉凶不怪名字。）\n"
                 u"人格：20　吉\n地格：30　吉\n外格：14　吉\n"
                 u"总格：34　吉\n三才：土水水　吉\n笔画：王 4，静 16，华 14（按華计）\n"
                 u"寓意：静：寓意；华：寓意"_s);
        QCOMPARE(details.textFormat(), Qt::PlainText);
        windows.table().clearSelection();
        QCOMPARE(details.text(), empty);
        // A new list drops the selection without a word from the selection model.
        windows.select({0});
        windows.suggestions<QLineEdit>(u"surnameEdit"_s).setText(u"龘"_s);
        QTRY_COMPARE(windows.table().model()->rowCount(), 0);
        QCOMPARE(details.text(), empty);
    }

    // The line under the list says how it is ordered, and a click on a header does what the
    // line says: a first click on any header puts the best first, whatever the order before,
    // and 得分 brings back the recommended order.
    void orderLineFollowsTheSort() {
        Windows windows(*database_);
        windows.open(u"王"_s, 2);
        auto& order = windows.suggestions<QLabel>(u"orderLabel"_s);
        const QString ranked = order.text();
        const QStringList rankedNames = windows.names();
        QCOMPARE(ranked, QString::fromUtf8(rankingOrderNote()));
        QHeaderView& header = *windows.table().horizontalHeader();
        const auto click = [&header](int column) {
            const int middle =
                header.sectionViewportPosition(column) + header.sectionSize(column) / 2;
            QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, QPoint(middle, 5));
        };
        const auto said = [](const char16_t* column, const char16_t* first) {
            return u"现按“%1”列排列（%2），所有名字一起排；再点列头倒过来，点“得分”列头回到推荐顺序。"_s
                .arg(QString::fromUtf16(column), QString::fromUtf16(first));
        };
        click(Model::Pinyin);
        QCOMPARE(order.text(), said(u"拼音", u"从 a 到 z"));
        QCOMPARE(windows.names().mid(0, kFirstByPinyin.size()), kFirstByPinyin);
        click(Model::Score);
        QCOMPARE(order.text(), ranked);
        QCOMPARE(windows.names(), rankedNames);
        click(Model::Score);
        QCOMPARE(order.text(), said(u"得分", u"从低到高"));
        QCOMPARE(windows.names().front(), rankedNames.back());
        click(Model::Heaven);
        QCOMPARE(order.text(), said(u"天格", u"从吉到凶"));
        click(Model::Heaven);
        QCOMPARE(order.text(), said(u"天格", u"从凶到吉"));
        click(Model::Sancai);
        QCOMPARE(order.text(), said(u"三才", u"从吉到凶"));
        QVERIFY2(windows.cell(0, Model::Sancai).endsWith(u"　大吉"_s) ||
                     windows.cell(0, Model::Sancai).endsWith(u"　吉"_s),
                 qPrintable(windows.cell(0, Model::Sancai)));
        click(Model::Score);
        QCOMPARE(windows.names(), rankedNames);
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
