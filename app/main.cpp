#include "app/common/settings.h"
#include "app/window/application.h"
#include "app/window/error_box.h"
#include "app/window/main_window.h"
#include "refdata/connection_settings.h"

#include <QDir>
#include <exception>

int main(int argc, char* argv[]) {
    wuge::Application application(argc, argv);

    wuge::Settings settings;
    try {
        settings = wuge::loadApplicationSettings();
    } catch (...) {
        // Running with other values than the installation set (another database password,
        // another web site) would only fail later in a less clear way: say what is wrong with
        // the file and stop.
        wuge::showErrorBox(std::current_exception());
        return 1;
    }

    wuge::TForm1 form1(
        settings,
        wuge::databasePathBeside(
            QDir::fromNativeSeparators(QCoreApplication::applicationFilePath()).toStdString()));
    form1.show();
    return application.exec();
}
