#include "application.h"

#include "error_box.h"

#include <QIcon>

namespace wuge {

using namespace Qt::Literals::StringLiterals;

namespace {

QIcon programIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(u":/wuge/icon%1.png"_s.arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace

// The icon belongs to the application, so that every window shows it, the message boxes too.
Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setWindowIcon(programIcon());
    // The names under which QSettings keeps the 起名 window's choices.
    setOrganizationName(u"wuge"_s);
    setApplicationName(u"wuge"_s);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showErrorBox(std::current_exception());
        return true;
    }
}

} // namespace wuge
