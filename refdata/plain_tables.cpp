#include "plain_tables.h"

#include "reading/gbk_text.h"
#include "reference_table_list.h"
#include "sqlite_connection.h"
#include "sqlite_statement.h"

#include <optional>
#include <string>
#include <string_view>

namespace wuge {

namespace {

// The first column of the query's first row for `table`, or nothing when there is none.
std::optional<std::string> firstFor(SqliteStatement& query, std::string_view table) {
    query.reset();
    query.bindText(1, table);
    if (!query.step()) {
        return std::nullopt;
    }
    return std::string(query.columnBytes(0));
}

[[noreturn]] void throwDamaged(const SqliteConnection& connection, std::string_view table,
                               const GbkString& what) {
    connection.throwMessage(utf8ToGbk("参考数据表 " + std::string(table) + " ") + what +
                            utf8ToGbk("：数据库文件已损坏"));
}

std::string kindName(const std::string& type) {
    if (type == "view") {
        return "视图";
    }
    if (type == "virtual") {
        return "虚拟表";
    }
    if (type == "shadow") {
        return "虚拟表的附属表";
    }
    return type;
}

} // namespace

void requirePlainTables(SqliteConnection& connection) {
    // The engine's own account of what each name is, after it has read the schema: the text of
    // a schema entry may say anything.
    SqliteStatement kind(connection,
                         "SELECT type FROM pragma_table_list(?1) WHERE schema = 'main'");
    SqliteStatement trigger(connection, "SELECT name FROM sqlite_schema WHERE type = 'trigger' "
                                        "AND tbl_name = ?1 COLLATE NOCASE");
    SqliteStatement generated(connection,
                              "SELECT name FROM pragma_table_xinfo(?1) WHERE hidden <> 0");
    for (const ReferenceTable& each : referenceTables()) {
        const std::string_view table = each.name;
        const auto type = firstFor(kind, table);
        if (!type) {
            continue;
        }
        if (*type != "table") {
            throwDamaged(connection, table, utf8ToGbk("是" + kindName(*type) + "，不是普通的表"));
        }
        if (const auto name = firstFor(trigger, table)) {
            throwDamaged(connection, table,
                         utf8ToGbk("上有触发器“") + utf8ToGbkForDisplay(*name) + utf8ToGbk("”"));
        }
        if (const auto name = firstFor(generated, table)) {
            throwDamaged(connection, table,
                         utf8ToGbk("的列“") + utf8ToGbkForDisplay(*name) +
                             utf8ToGbk("”是算出来的，不是存下的数据"));
        }
    }
}

} // namespace wuge
