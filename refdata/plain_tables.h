#pragma once

namespace wuge {

class SqliteConnection;

// Refuses a file in which a table that the program reads is anything but a plain table of
// stored columns: a view (which can be made to loop), a virtual table (which runs a module's
// code), a table with a trigger or with a generated column. The message names the table and
// what stands in its place. A missing table or column is left to the code that reads it, which
// has its own message.
void requirePlainTables(SqliteConnection& connection);

} // namespace wuge
