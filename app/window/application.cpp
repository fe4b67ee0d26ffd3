#include "application.h"

#include "error_box.h"
#include "tone_mark_fonts.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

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

// Qt's own texts (the buttons of message boxes, the file dialog, the edits' context menus) in
// Chinese like ours, whatever the user's locale says. Without the translations installed they
// stay English, which is no reason to stop the program.
void installChineseQtTexts(QApplication& application) {
    auto* translator = new QTranslator(&application);
    if (translator->load(u"qtbase_zh_CN"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

} // namespace

// The icon belongs to the application, so that every window shows it, the message boxes too.
Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setWindowIcon(programIcon());
    installChineseQtTexts(*this);
    useFontsWithToneLetters();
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
