#include "table_presence.h"

#include "reading/error.h"
#include "reading/gbk_text.h"
#include "sqlite_statement.h"

#include <string>

namespace wuge {

bool hasTable(SqliteConnection& connection, std::string_view name) {
    SqliteStatement statement(connection,
                              "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
    statement.bindText(1, name);
    return statement.step();
}

void requireNamingTable(SqliteConnection& connection, std::string_view name) {
    if (!hasTable(connection, name)) {
        throw Error(utf8ToGbk("参考数据库里没有起名用的表 " + std::string(name) +
                              "，请换用新版的 wugeshu.dat"));
    }
}

SqliteStatement poolQuery(SqliteConnection& connection, std::string_view table,
                          const std::string& sql) {
    try {
        return SqliteStatement(connection, sql);
    } catch (const Error& error) {
        throw Error(utf8ToGbk("参考数据库里起名用的表 " + std::string(table) + " 是旧的格式（") +
                    error.what() + utf8ToGbk("），请换用新版的 wugeshu.dat"));
    }
}

} // namespace wuge
