#pragma once

#include "naming/name_pool.h"

#include <string>
#include <vector>

namespace wuge {

class SqliteConnection;

// Reads the tables name_characters, readings, surname_readings, ordinary_words, ill_sounds,
// popular_names and those of the classics (classics_loader.h).
// A database without them, or with an older form of them (one built before they existed),
// fails with a message that says so. A row of name_characters that cannot be used is left out
// and described in `skipped` (UTF-8), so one bad row never stops the suggestions.
NamePool loadNamePool(SqliteConnection& connection, std::vector<std::string>& skipped);

} // namespace wuge
