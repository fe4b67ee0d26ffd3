#pragma once

#include "naming/name_pool.h"

namespace wuge {

class SqliteConnection;

// Reads the tables name_characters, readings and surname_readings. A database without them
// (one built before they existed) fails with a message that says so.
NamePool loadNamePool(SqliteConnection& connection);

} // namespace wuge
