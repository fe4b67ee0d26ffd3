#include "keep_on_screen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace wuge {

namespace {

// The window's frame, as the window manager has drawn it; before it has, as a title bar and
// thin borders are likely to be.
QMargins frameOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    if (frame != client) {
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
    const QRect outer = window.geometry().marginsAdded(frame);
    const int x =
        std::max(available.left(), std::min(outer.left(), available.right() + 1 - outer.width()));
    const int y =
        std::max(available.top(), std::min(outer.top(), available.bottom() + 1 - outer.height()));
    if (x != outer.left() || y != outer.top()) {
        window.move(x, y); // a top-level window's position is its frame's
    }
}

// Fits the window as it is shown, and once more where the window manager then places it.
class ScreenKeeper : public QObject {
public:
    explicit ScreenKeeper(QWidget& window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_) {
            if (event->type() == QEvent::Show) {
                fit(window_);
                placing_ = true;
            } else if (event->type() == QEvent::Move && placing_) {
                placing_ = false;
                fit(window_);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& window_;
    bool placing_ = false;
};

} // namespace

void keepOnScreen(QWidget& window) {
    window.installEventFilter(new ScreenKeeper(window));
}

} // namespace wuge
