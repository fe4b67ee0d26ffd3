#include "close_keys.h"

#include <QAction>
#include <QWidget>

namespace wuge {

void closeByKeyboard(QWidget& window) {
    QList<QKeySequence> keys{QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)};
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
