#pragma once

#include "naming/classic_line.h"
#include "naming/classic_pool.h"

#include <vector>

namespace wuge {

class SqliteConnection;

// Reads the table classics in the order of its ids, the order that ranks a name's sources. A
// database without the table (one built before it existed) fails with a message that says so; a
// row with a value that is not UTF-8 text, or an empty collection, title or line, fails with a
// message that names the table, the row and the column.
std::vector<ClassicLine> loadClassics(SqliteConnection& connection);

// Reads what 起名 takes from the classics: the pairs that the builder mined from the lines
// (classic_pairs), the reviewed names (classic_names), and only those lines of classics that a
// pair or a name stands in, read and checked as loadClassics reads them. The caller has checked
// that the tables are there; a table of an older form fails with a message that says so. A pair
// that is not two characters, or whose line the table classics lacks, is no source; a name
// whose line it lacks has none.
ClassicsRows loadClassicSources(SqliteConnection& connection);

} // namespace wuge
