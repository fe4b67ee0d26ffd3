#pragma once

#include <QApplication>

namespace wuge {

// The window program's application object. Handlers are wrapped by guarded() (error_box.h);
// this catches whatever escapes an event delivered any other way, shows it in the error box and
// treats the event as handled, so the event loop goes on.
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace wuge
