#pragma once

#include <string_view>

namespace wuge {

class SqliteConnection;

// Whether the database has a table of that name, so that a loader can tell the user that the
// file is older than the program instead of passing on the engine's "no such table".
bool hasTable(SqliteConnection& connection, std::string_view name);

// Refuses a file without 起名's table of that name as one built before the table existed.
void requireNamingTable(SqliteConnection& connection, std::string_view name);

} // namespace wuge
