#pragma once

#include <string>
#include <string_view>

namespace wuge {

class SqliteConnection;
class SqliteStatement;

// Whether the database has a table of that name, so that a loader can tell the user that the
// file is older than the program instead of passing on the engine's "no such table".
bool hasTable(SqliteConnection& connection, std::string_view name);

// Refuses a file without 起名's table of that name as one built before the table existed.
void requireNamingTable(SqliteConnection& connection, std::string_view name);

// A statement over one of 起名's tables; a table of an older form lacks a column, which the
// message says.
SqliteStatement poolQuery(SqliteConnection& connection, std::string_view table,
                          const std::string& sql);

} // namespace wuge
