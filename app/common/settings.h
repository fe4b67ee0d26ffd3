#pragma once

#include "reading/grid_rules.h"

#include <QString>

namespace wuge {

// What an installation may configure, read from the optional INI file wuge.ini beside the
// executable. Keys: [database] password, [web] host, [about] email, [reading] rules.
struct Settings {
    QString databasePassword;
    QString webHost;
    QString authorEmail;
    GridRules gridRules = GridRules::Program;
};

inline constexpr auto kSettingsFileName = "wuge.ini";

// The values used where the settings file sets nothing.
Settings defaultSettings();

// Reads the settings file in `directory`, falling back to the defaults for what it does not set
// or when there is no file. A file that cannot be read or parsed, or that holds an unusable
// value, throws Error with a message naming the file.
Settings loadSettings(const QString& directory);

// The settings of the running program, from the file beside its executable.
Settings loadApplicationSettings();

} // namespace wuge
