#pragma once

#include "naming/classic_line.h"

#include <vector>

namespace wuge {

class SqliteConnection;

// Reads the table classics in the order of its ids, the order that ranks a name's sources. A
// database without the table (one built before it existed) fails with a message that says so; a
// row with a value that is not UTF-8 text, or an empty collection, title or line, fails with a
// message that names the table, the row and the column.
std::vector<ClassicLine> loadClassics(SqliteConnection& connection);

} // namespace wuge
