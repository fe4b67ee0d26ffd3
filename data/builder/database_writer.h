#pragma once

#include "reference_tables.h"

#include <filesystem>
#include <string_view>

namespace wuge {

// Which tables a file holds.
enum class WrittenTables {
    Every,
    WithoutLookups, // 起名's alone, for a reader that has the lookup tables from another file
};

// Writes the tables as an encrypted reference database under the password. The file is built
// beside `output` under a temporary name and renamed into place only when it is complete, so a
// failed build leaves no file and keeps an earlier one untouched.
void writeReferenceDatabase(const ReferenceTables& tables, const std::filesystem::path& output,
                            std::string_view password,
                            WrittenTables written = WrittenTables::Every);

} // namespace wuge
