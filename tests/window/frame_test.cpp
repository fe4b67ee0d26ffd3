#include "app/window/main_window.h"
#include "app/window/vcl_colours.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

namespace wuge::testing {

using namespace Qt::Literals::StringLiterals;

// The one-pixel frames of the window's controls are whole at the display scale that the test
// runs at (CTest runs it at 100 %, 125 %, 150 % and 200 %): in the window's picture, each edge
// is an unbroken line of the frame's colour, as many device pixels thick as the scale rounded,
// with something else just inside it.
class FrameTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The window reads the shortlist at start: a folder of this run's own, never the user's.
        QStandardPaths::setTestModeEnabled(true);
        qputenv("HOME", QFile::encodeName(home_.path()));
        form_ = std::make_unique<TForm1>(Settings{}, "/nonexistent/wugeshu.dat");
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        picture_ = form_->grab().toImage();
    }
    void cleanupTestCase() { form_.reset(); }

    void framesWhole_data() {
        QTest::addColumn<QColor>("colour");
        const QColor shadow = vclColour(u"clBtnShadow");
        for (const char* control : {"FlatEdit1", "FlatEdit2", "FlatComboBox1", "FlatGroupBox1",
                                    "FlatMemo1", "FlatPanel7"}) {
            QTest::newRow(control) << shadow;
        }
        // Panels without a shadow colour of their own draw black frames.
        for (const char* control :
             {"FlatPanel6", "FlatPanel1", "FlatPanel2", "FlatPanel3", "FlatPanel4", "FlatPanel5"}) {
            QTest::newRow(control) << QColor(Qt::black);
        }
        QTest::newRow("FlatButton1") << QColor(Qt::white);
    }
    void framesWhole() {
        QFETCH(QColor, colour);
        const auto* control =
            form_->findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(control != nullptr);
        const qreal scale = picture_.devicePixelRatio();
        const QRectF exact(QPointF(control->mapTo(form_.get(), QPoint(0, 0))) * scale,
                           QSizeF(control->size()) * scale);
        const QRect edges(QPoint(qRound(exact.left()), qRound(exact.top())),
                          QPoint(qRound(exact.right()) - 1, qRound(exact.bottom()) - 1));
        const int inward = std::max(1, qRound(scale));
        const QPoint centre = edges.center();

        // Each line as a rectangle one device pixel across, and the pixel just inside its middle.
        struct Line {
            const char* name;
            QRect pixels;
            QPoint inside;
        };
        const Line lines[] = {
            {"top",
             {edges.left(), edges.top(), edges.width(), 1},
             {centre.x(), edges.top() + inward}},
            {"bottom",
             {edges.left(), edges.bottom(), edges.width(), 1},
             {centre.x(), edges.bottom() - inward}},
            {"left",
             {edges.left(), edges.top(), 1, edges.height()},
             {edges.left() + inward, centre.y()}},
            {"right",
             {edges.right(), edges.top(), 1, edges.height()},
             {edges.right() - inward, centre.y()}},
        };
        for (const Line& line : lines) {
            int missing = 0;
            for (int y = line.pixels.top(); y <= line.pixels.bottom(); ++y) {
                for (int x = line.pixels.left(); x <= line.pixels.right(); ++x) {
                    missing += picture_.pixelColor(x, y) == colour ? 0 : 1;
                }
            }
            const QString name = QString::fromLatin1(line.name);
            QVERIFY2(missing == 0,
                     qPrintable(u"%1 pixels missing from the %2 line"_s.arg(missing).arg(name)));
            QVERIFY2(picture_.pixelColor(line.inside) != colour,
                     qPrintable(u"the %1 line is too thick"_s.arg(name)));
        }
    }

private:
    QTemporaryDir home_;
    std::unique_ptr<TForm1> form_;
    QImage picture_;
};

} // namespace wuge::testing

QTEST_MAIN(wuge::testing::FrameTest)

#include "frame_test.moc"
