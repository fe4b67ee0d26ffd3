#include "counted_forms_loader.h"

#include "sqlite_connection.h"
#include "sqlite_statement.h"
#include "table_presence.h"

namespace wuge {

std::unordered_map<GbkString, GbkString> loadCountedForms(SqliteConnection& connection) {
    std::unordered_map<GbkString, GbkString> forms;
    if (!hasTable(connection, "counted_forms")) {
        return forms;
    }
    SqliteStatement statement(connection, "SELECT CNword, form FROM counted_forms");
    // A few thousand rows: one table of buckets for all of them.
    constexpr std::size_t kExpectedRows = 4096;
    forms.reserve(kExpectedRows);
    while (statement.step()) {
        forms.emplace(utf8ToGbk(statement.columnBytes(0), Unconvertible::Replace),
                      utf8ToGbk(statement.columnBytes(1), Unconvertible::Replace));
    }
    return forms;
}

} // namespace wuge
