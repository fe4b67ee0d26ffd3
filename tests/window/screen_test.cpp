#include "app/window/application.h"
#include "app/window/compare_window.h"
#include "app/window/main_window.h"
#include "app/window/name_suggestions_window.h"
#include "app/window/shortlist.h"
#include "own_test_home.h"

#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <memory>

namespace wuge::testing {

using namespace Qt::Literals::StringLiterals;

namespace {

QString describe(const QRect& rect) {
    return u"%1,%2 %3x%4"_s.arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// The window's frame within the free area of its screen.
bool wholly(const QWidget& window) {
    return window.screen()->availableGeometry().contains(window.frameGeometry());
}

} // namespace

// CTest runs this on small screens and at a scale of 150 % (see CMakeLists.txt): every window
// opens wholly on the screen, and the main window, whose size is fixed, keeps its place where
// it fits and else moves only as far as it must.
class ScreenTest : public QObject {
    Q_OBJECT

private slots:
    void mainWindowKeepsItsPlaceOrMovesToFit() {
        TForm1 form(Settings{}, "/nonexistent/wugeshu.dat");
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QRect available = form.screen()->availableGeometry();
        const QRect frame = form.frameGeometry();
        const QString where = describe(frame) + u" on "_s + describe(available);
        QCOMPARE(form.minimumSize(), form.maximumSize()); // its size stays fixed
        if (frame.height() <= available.height()) {
            QVERIFY2(wholly(form), qPrintable(where));
        } else {
            QVERIFY2(frame.top() == available.top(), qPrintable(where)); // its title bar in view
        }
        const int right = form.property("designPosition").toPoint().x() + frame.width();
        QCOMPARE(form.pos().x(), right <= available.right() + 1
                                     ? form.property("designPosition").toPoint().x()
                                     : available.right() + 1 - frame.width());
        const int bottom = form.property("designPosition").toPoint().y() + frame.height();
        if (bottom <= available.bottom() + 1) {
            QCOMPARE(form.pos(), form.property("designPosition").toPoint());
        }
    }

    void otherWindowsOpenWhollyOnTheScreen() {
        Shortlist names{QString()}; // no file: only the windows' places are looked at
        NameSuggestionsWindow suggestions(ConnectionSettings{"/nonexistent/wugeshu.dat", ""},
                                          GridRules::Program, names);
        suggestions.show();
        QVERIFY(QTest::qWaitForWindowExposed(&suggestions));
        const QRect available = suggestions.screen()->availableGeometry();
        QVERIFY2(wholly(suggestions), qPrintable(describe(suggestions.frameGeometry()) + u" on "_s +
                                                 describe(available)));

        suggestions.findChild<QPushButton*>(u"shortlistButton"_s)->click();
        QWidget* shortlist = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window != &suggestions &&
                window->objectName() != u"compareWindow"_s) {
                shortlist = window;
            }
        }
        QVERIFY(shortlist != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(shortlist));
        QVERIFY2(wholly(*shortlist), qPrintable(describe(shortlist->frameGeometry())));

        CompareWindow compare(nullptr);
        compare.showNames({});
        QVERIFY(QTest::qWaitForWindowExposed(&compare));
        QVERIFY2(wholly(compare), qPrintable(describe(compare.frameGeometry())));
    }
};

} // namespace wuge::testing

int main(int argc, char* argv[]) {
    // The 起名 window reads the shortlist and keeps its choices.
    const wuge::testing::OwnTestHome home;
    wuge::Application application(argc, argv);
    wuge::testing::ScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "screen_test.moc"
