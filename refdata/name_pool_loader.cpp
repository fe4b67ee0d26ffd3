#include "name_pool_loader.h"

#include "reading/error.h"
#include "sqlite_connection.h"
#include "sqlite_statement.h"

#include <string>

namespace wuge {

namespace {

constexpr std::string_view kPoolTables[] = {"name_characters", "readings", "surname_readings"};

void requireTable(SqliteConnection& connection, std::string_view name) {
    SqliteStatement statement(connection,
                              "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
    statement.bindText(1, name);
    if (!statement.step()) {
        throw Error(utf8ToGbk("参考数据库里没有起名用的表 " + std::string(name) +
                              "，请换用新版的 wugeshu.dat"));
    }
}

GbkString gbkText(const SqliteStatement& statement, int column) {
    return utf8ToGbk(statement.columnBytes(column), Unconvertible::Replace);
}

Tendency tendencyOf(std::string_view utf8) {
    if (utf8 == "男") {
        return Tendency::Male;
    }
    if (utf8 == "女") {
        return Tendency::Female;
    }
    return Tendency::Neutral;
}

std::unordered_map<GbkString, std::string> loadReadings(SqliteConnection& connection,
                                                        std::string_view table) {
    SqliteStatement statement(connection, "SELECT CNword, pinyin FROM " + std::string(table));
    std::unordered_map<GbkString, std::string> readings;
    while (statement.step()) {
        readings.emplace(gbkText(statement, 0), std::string(statement.columnBytes(1)));
    }
    return readings;
}

} // namespace

NamePool loadNamePool(SqliteConnection& connection) {
    for (const std::string_view table : kPoolTables) {
        requireTable(connection, table);
    }
    NamePool pool;
    SqliteStatement statement(connection, "SELECT CNword, pinyin, gender, tgh FROM "
                                          "name_characters");
    while (statement.step()) {
        pool.characters.push_back({gbkText(statement, 0), std::string(statement.columnBytes(1)),
                                   tendencyOf(statement.columnBytes(2)),
                                   static_cast<std::int32_t>(statement.columnInteger(3))});
    }
    pool.readings = loadReadings(connection, "readings");
    pool.surnameReadings = loadReadings(connection, "surname_readings");
    return pool;
}

} // namespace wuge
