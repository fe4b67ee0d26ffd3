#include "app/window/flat_controls.h"
#include "app/window/main_window.h"

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <memory>

namespace wuge::testing {

using namespace Qt::Literals::StringLiterals;

class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    // The window as designed, without a database: nothing here reads it.
    void initTestCase() {
        form_ = std::make_unique<TForm1>(Settings{}, "/nonexistent/wugeshu.dat");
    }
    void cleanupTestCase() { form_.reset(); }

    void controlsAtTheirPlaces_data() {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        const auto row = [](const char* name, const char* parent, int x, int y, int w, int h) {
            QTest::newRow(name) << QString::fromLatin1(parent) << QRect(x, y, w, h);
        };
        row("Image1", "ClientArea", 8, 0, 513, 57);
        row("FlatGroupBox1", "ClientArea", 8, 64, 513, 49);
        row("Label1", "FlatGroupBox1", 8, 16, 24, 16);
        row("FlatEdit1", "FlatGroupBox1", 40, 16, 49, 25);
        row("Label4", "FlatGroupBox1", 104, 16, 24, 16);
        row("FlatEdit2", "FlatGroupBox1", 136, 16, 81, 25);
        row("Label5", "FlatGroupBox1", 232, 16, 36, 16);
        row("FlatComboBox1", "FlatGroupBox1", 280, 16, 41, 21);
        row("FlatButton1", "FlatGroupBox1", 360, 8, 105, 33);
        row("GroupBox1", "ClientArea", 8, 112, 513, 105);
        row("FlatPanel7", "GroupBox1", 16, 16, 89, 41);
        row("FlatPanel6", "GroupBox1", 304, 16, 185, 41);
        row("FlatPanel1", "GroupBox1", 16, 64, 89, 33);
        row("FlatPanel2", "GroupBox1", 112, 64, 89, 33);
        row("FlatPanel3", "GroupBox1", 208, 64, 89, 33);
        row("FlatPanel4", "GroupBox1", 304, 64, 89, 33);
        row("FlatPanel5", "GroupBox1", 400, 64, 89, 33);
        row("FlatMemo1", "ClientArea", 8, 216, 513, 329);
    }
    void controlsAtTheirPlaces() {
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        const QWidget& widget = control(QTest::currentDataTag());
        QCOMPARE(widget.parentWidget()->objectName(), parent);
        QCOMPARE(widget.geometry(), geometry);
    }

    // The client area below the menu bar is 532 x 546, and the window cannot be resized.
    void fixedWindow() {
        TForm1& form = *form_;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(form.focusWidget()->objectName(), u"FlatMemo1"_s);
        QCOMPARE(form.windowTitle(), u"姓名测试"_s);
        QCOMPARE(form.centralWidget()->size(), QSize(532, 546));
        QCOMPARE(form.centralWidget()->y(), form.menuBar()->height());
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QCOMPARE(form.pos(), QPoint(203, 106));
        // 关于 first, then 起名.
        const QList<QAction*> menu = form.menuBar()->actions();
        QCOMPARE(menu.size(), 2);
        QCOMPARE(menu[0]->objectName(), u"N1"_s);
        QCOMPARE(menu[0]->text(), u"关于(&A)"_s);
        QCOMPARE(menu[0]->shortcut(), QKeySequence(Qt::Key_F1));
        QCOMPARE(menu[1]->objectName(), u"N2"_s);
        QCOMPARE(menu[1]->text(), u"起名(&Q)"_s);
        QCOMPARE(menu[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    }

    // The item under the mouse, and the one reached by Alt and the arrow keys, is highlighted.
    void menuBarShowsTheItemToBeTaken() {
        TForm1& form = *form_;
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QMenuBar& bar = *form.menuBar();
        QAction& about = *form.findChild<QAction*>(u"N1"_s);
        QAction& naming = *form.findChild<QAction*>(u"N2"_s);
        const QColor highlight = bar.palette().color(QPalette::Highlight);
        const auto highlighted = [&](QAction& action) {
            const QRect item = bar.actionGeometry(&action);
            const QImage picture = bar.grab(item).toImage();
            int count = 0;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    count += picture.pixelColor(x, y) == highlight ? 1 : 0;
                }
            }
            return count * 3 > picture.width() * picture.height();
        };
        // The mouse's moves as the bar receives them.
        const auto hover = [&bar](QPoint at) {
            QMouseEvent move(QEvent::MouseMove, at, bar.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(&bar, &move);
        };
        QVERIFY(!highlighted(about) && !highlighted(naming));
        hover(bar.actionGeometry(&naming).center());
        QTRY_VERIFY(highlighted(naming));
        QVERIFY(!highlighted(about));
        hover(bar.actionGeometry(&about).center());
        QTRY_VERIFY(highlighted(about));
        QVERIFY(!highlighted(naming));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&bar, &leave);
        QTRY_VERIFY(!highlighted(about));

        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused, Qt::Key_Alt, Qt::AltModifier);
        QTRY_VERIFY(highlighted(about));
        QTest::keyClick(&bar, Qt::Key_Right);
        QTRY_VERIFY(highlighted(naming));
        QTest::keyClick(&bar, Qt::Key_Escape);
        QTRY_VERIFY(!highlighted(naming));
    }

    // The text box comes first, then the name and the button; the panels take no focus.
    void tabOrder() {
        QWidget* widget = &control("FlatMemo1");
        QStringList order;
        do {
            order << widget->objectName();
            do {
                widget = widget->nextInFocusChain();
            } while ((widget->focusPolicy() & Qt::TabFocus) == 0 ||
                     widget->focusProxy() != nullptr);
        } while (widget != &control("FlatMemo1"));
        QCOMPARE(order, (QStringList{u"FlatMemo1"_s, u"FlatEdit1"_s, u"FlatEdit2"_s,
                                     u"FlatComboBox1"_s, u"FlatButton1"_s}));
    }

    void initialTexts() {
        QCOMPARE(
            static_cast<TFlatMemo&>(control("FlatMemo1")).toPlainText(),
            u"\n声明：所有测算结果均不代表作者观点，所有测算法则是根据易经、阴阳、五行等历经数千\n"
            u"\n"
            u"年的占测理论为依据进行演化而来，并非现代科学研究成果。另外姓名测算结果以五格剖象\n\n"
            u"法为主，辅以五行克化理论，但并未结合八字算法，所以并不代表同名就必定同运，因此仅\n\n"
            u"供休闲参考，特此声明按此操作自行决定的任何事宜均应为自测者自负后果！ "_s);
        const auto& gender = static_cast<TFlatComboBox&>(control("FlatComboBox1"));
        QCOMPARE(gender.currentText(), u"男"_s);
        QCOMPARE(gender.currentIndex(), -1);
        QCOMPARE(gender.count(), 2);
        QCOMPARE(gender.itemText(0), u"男"_s);
        QCOMPARE(gender.itemText(1), u"女"_s);
        QCOMPARE(static_cast<TFlatButton&>(control("FlatButton1")).text(), u"电脑测算"_s);
        QCOMPARE(static_cast<TFlatButton&>(control("FlatButton1")).iconSize(), QSize(28, 26));
    }

    void fonts_data() {
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<bool>("bold");
        QTest::newRow("Form1") << 8 << false;
        QTest::newRow("Label1") << 10 << false;
        QTest::newRow("FlatButton1") << 8 << true;
        QTest::newRow("FlatPanel7") << 12 << false;
        QTest::newRow("FlatPanel6") << 12 << true;
        QTest::newRow("FlatPanel1") << 8 << false;
    }
    void fonts() {
        QFETCH(int, pointSize);
        QFETCH(bool, bold);
        const QFont font = control(QTest::currentDataTag()).font();
        QCOMPARE(font.family(), u"MS Sans Serif"_s);
        QCOMPARE(font.pointSize(), pointSize);
        QCOMPARE(font.bold(), bold);
    }

    // Windows colours in the default XP scheme: clInactiveBorder 212,208,200 and
    // clInactiveCaptionText 216,228,248.
    void colours_data() {
        QTest::addColumn<int>("role");
        QTest::addColumn<QColor>("colour");
        const QColor inactiveCaptionText(216, 228, 248);
        QTest::newRow("Form1") << int(QPalette::Window) << QColor(212, 208, 200);
        QTest::newRow("FlatGroupBox1") << int(QPalette::Window) << inactiveCaptionText;
        QTest::newRow("GroupBox1") << int(QPalette::Window) << inactiveCaptionText;
        QTest::newRow("FlatEdit2") << int(QPalette::Base) << inactiveCaptionText;
        QTest::newRow("FlatComboBox1") << int(QPalette::Base) << QColor(Qt::white);
        QTest::newRow("FlatButton1") << int(QPalette::Button) << inactiveCaptionText;
        QTest::newRow("FlatMemo1") << int(QPalette::Base) << inactiveCaptionText;
        QTest::newRow("Label4") << int(QPalette::WindowText) << QColor(Qt::blue);
        QTest::newRow("FlatPanel6") << int(QPalette::WindowText) << QColor(Qt::red);
    }
    void colours() {
        QFETCH(int, role);
        QFETCH(QColor, colour);
        QCOMPARE(control(QTest::currentDataTag()).palette().color(QPalette::ColorRole(role)),
                 colour);
    }

    // The picture control shows the banner's left 513 columns; the 5 it cuts off hold nothing
    // but the background, which is the same all along each row.
    void bannerCutOffOnlyInTheBackground() {
        const QImage banner(u":/wuge/banner.png"_s);
        QCOMPARE(banner.size(), QSize(518, 57));
        QCOMPARE(control("Image1").width(), 513);
        for (int y = 0; y < banner.height(); ++y) {
            for (int x = 513; x < banner.width(); ++x) {
                QVERIFY2(banner.pixel(x, y) == banner.pixel(0, y),
                         qPrintable(u"artwork at %1, %2"_s.arg(x).arg(y)));
            }
        }
    }

    // An edit's background follows its focus: the flat colour without it, the focused colour
    // with it. The window's design gives both the same colour, so a control of its own shows it.
    void focusedBackground() {
        TFlatEdit edit;
        edit.setColorFlat(u"clRed"_s);
        edit.setColorFocused(u"clBlue"_s);
        const auto base = [&edit] { return edit.palette().color(QPalette::Base); };
        QCOMPARE(base(), QColor(Qt::red));
        QFocusEvent focusIn(QEvent::FocusIn);
        QCoreApplication::sendEvent(&edit, &focusIn);
        QCOMPARE(base(), QColor(Qt::blue));
        QFocusEvent focusOut(QEvent::FocusOut);
        QCoreApplication::sendEvent(&edit, &focusOut);
        QCOMPARE(base(), QColor(Qt::red));
    }

private:
    QWidget& control(const char* name) {
        if (form_->objectName() == QLatin1StringView(name)) {
            return *form_;
        }
        auto* found = form_->findChild<QWidget*>(QString::fromLatin1(name));
        if (found == nullptr) {
            qFatal("no control %s", name);
        }
        return *found;
    }

    std::unique_ptr<TForm1> form_;
};

int runLayoutTests(int argc, char** argv) {
    LayoutTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace wuge::testing

#include "layout_test.moc"
