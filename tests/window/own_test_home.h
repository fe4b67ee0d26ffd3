#pragma once

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace wuge::testing {

// While it lives, settings and the shortlist go to Qt's test folders below a home of this run's
// own: never the user's, and apart from the window tests that run at the same time.
class OwnTestHome {
public:
    OwnTestHome() {
        qputenv("HOME", QFile::encodeName(home_.path()));
        QStandardPaths::setTestModeEnabled(true);
    }

private:
    QTemporaryDir home_;
};

} // namespace wuge::testing
