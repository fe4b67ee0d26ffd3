#include "keep_on_screen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace wuge {

namespace {

// The window's frame, as the window manager has drawn it; before it has, as a title bar and
// thin borders are likely to be.
bool frameKnown(const QWidget& window) {
    return window.frameGeometry() != window.geometry();
}

QMargins frameOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    if (frameKnown(window)) {
        return {client.left() - frame.left(), client.top() - frame.top(),
                frame.right() - client.right(), frame.bottom() - client.bottom()};
    }
    constexpr int kBorder = 4;
    const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return {kBorder, title + kBorder, kBorder, kBorder};
}

void fit(QWidget& window) {
    QScreen* screen = QGuiApplication::screenAt(window.geometry().center());
    if (screen == nullptr) {
        screen = window.screen();
    }
    const QRect available = screen->availableGeometry();
    const QMargins frame = frameOf(window);
    const QSize room = available.size().shrunkBy(frame);
    if (window.minimumSize() != window.maximumSize() &&
        (window.width() > room.width() || window.height() > room.height())) {
        window.resize(window.size().boundedTo(room).expandedTo(window.minimumSize()));
    }
    // Where it cannot fit at all, its top left corner stays in view: the title bar and menu.
    const QRect outer(window.pos(), window.size().grownBy(frame)); // pos() is the frame's
    const int x =
        std::max(available.left(), std::min(outer.left(), available.right() + 1 - outer.width()));
    const int y =
        std::max(available.top(), std::min(outer.top(), available.bottom() + 1 - outer.height()));
    if (x != outer.left() || y != outer.top()) {
        window.move(x, y);
    }
}

// Fits the window each time it is shown again. The first showing is fitted beforehand: a move
// of a window that is made but not yet mapped reaches some window managers (openbox) as the
// client's place, which puts the title bar above the screen.
class ScreenKeeper : public QObject {
public:
    explicit ScreenKeeper(QWidget& window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show) {
            if (shown_) {
                fit(window_);
            }
            shown_ = true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& window_;
    bool shown_ = false;
};

} // namespace

void keepOnScreen(QWidget& window) {
    // A window that nothing has placed opens in the middle of its screen: a window manager may
    // place it partly beyond an edge. Placed before its first showing, so that the place reaches
    // the window manager as the frame's.
    if (window.layout() != nullptr) {
        window.layout()->activate(); // the size it will show at
    }
    if (!window.testAttribute(Qt::WA_Moved)) {
        fit(window); // its size first
        const QRect available = window.screen()->availableGeometry();
        const QSize outer = window.size().grownBy(frameOf(window));
        window.move(available.center() - QPoint(outer.width(), outer.height()) / 2);
    }
    fit(window);
    window.installEventFilter(new ScreenKeeper(window));
}

} // namespace wuge
