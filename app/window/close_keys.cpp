#include "close_keys.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>

namespace wuge {

namespace {

// Esc closes the window when nothing in it took the key. A shortcut would come before an open
// drop-down, which closes itself on the key's way to the shortcuts, and so close the window too.
class EscapeCloses : public QObject {
public:
    explicit EscapeCloses(QWidget& window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                window_.close();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& window_;
};

} // namespace

void closeByKeyboard(QWidget& window) {
    window.installEventFilter(new EscapeCloses(window));
    QList<QKeySequence> keys{QKeySequence(Qt::CTRL | Qt::Key_W)};
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Close)) {
        if (!keys.contains(key)) {
            keys << key;
        }
    }
    auto* close = new QAction(&window);
    close->setShortcuts(keys);
    QObject::connect(close, &QAction::triggered, &window, &QWidget::close);
    window.addAction(close);
}

} // namespace wuge
