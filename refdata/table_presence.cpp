#include "table_presence.h"

#include "sqlite_statement.h"

namespace wuge {

bool hasTable(SqliteConnection& connection, std::string_view name) {
    SqliteStatement statement(connection,
                              "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
    statement.bindText(1, name);
    return statement.step();
}

} // namespace wuge
