#pragma once

#include <string>
#include <string_view>

namespace wuge {

inline constexpr std::string_view kDatabaseFileName = "wugeshu.dat";
// The key the file is built with, unless wuge.ini names another.
inline constexpr std::string_view kDefaultDatabasePassword = "582739kestrel";

struct ConnectionSettings {
    std::string databasePath;
    std::string password;
};

// The reference database's path: the executable's path cut after its last directory separator
// (which stays), followed by the file name. The working directory plays no part.
std::string databasePathBeside(std::string_view executablePath);

} // namespace wuge
