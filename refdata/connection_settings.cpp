#include "connection_settings.h"

namespace wuge {

std::string databasePathBeside(std::string_view executablePath) {
    const std::size_t separator = executablePath.find_last_of('/');
    const std::string_view directory = separator == std::string_view::npos
                                           ? std::string_view{}
                                           : executablePath.substr(0, separator + 1);
    return std::string(directory) + std::string(kDatabaseFileName);
}

} // namespace wuge
