#include "app/common/settings.h"
#include "app/window/application.h"
#include "app/window/error_box.h"
#include "app/window/main_window.h"
#include "refdata/connection_settings.h"

#include <QDir>
#include <exception>

int main(int argc, char* argv[]) {
    wuge::Application application(argc, argv);

    wuge::Settings settings = wuge::defaultSettings();
    try {
        settings = wuge::loadApplicationSettings();
    } catch (...) {
        // Say what is wrong with the file, then open the window all the same with the default
        // values: a reading that needs what the file would have set fails with its own clear
        // message, and everything else stays usable.
        wuge::showErrorBox(std::current_exception());
    }

    wuge::TForm1 form1(
        settings,
        wuge::databasePathBeside(
            QDir::fromNativeSeparators(QCoreApplication::applicationFilePath()).toStdString()));
    form1.show();
    return application.exec();
}
