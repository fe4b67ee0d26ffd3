#include "classics_loader.h"

#include "reading/error.h"
#include "reading/gbk_text.h"
#include "reading/utf8_text.h"
#include "sqlite_statement.h"
#include "table_presence.h"

#include <array>
#include <string>

namespace wuge {

namespace {

constexpr std::array<const char*, 4> kColumns{"collection", "title", "author", "line"};
constexpr int kAuthorColumn = 3; // in the statement, after the id; may be empty

bool isUtf8(std::string_view text) {
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t length = decodeUtf8(text, position).first;
        if (length == 0) {
            return false;
        }
        position += length;
    }
    return true;
}

[[noreturn]] void failRow(const SqliteStatement& row, int column, std::string_view problem) {
    throw Error(utf8ToGbk(
        "参考数据库的表 classics 中 id 为 " + std::to_string(row.columnInteger(0)) + " 的行，列 " +
            kColumns.at(static_cast<std::size_t>(column - 1)) + " " + std::string(problem),
        Unconvertible::Replace));
}

std::string textOf(const SqliteStatement& row, int column) {
    if (row.columnType(column) != SqliteStatement::ColumnType::Text) {
        failRow(row, column, "不是文字");
    }
    const std::string_view text = row.columnBytes(column);
    if (!isUtf8(text)) {
        failRow(row, column, "不是有效的 UTF-8 文字");
    }
    if (text.empty() && column != kAuthorColumn) {
        failRow(row, column, "是空的");
    }
    return std::string(text);
}

} // namespace

std::vector<ClassicLine> loadClassics(SqliteConnection& connection) {
    requireNamingTable(connection, "classics");
    SqliteStatement row(connection,
                        "SELECT id, collection, title, author, line FROM classics ORDER BY id");
    std::vector<ClassicLine> lines;
    while (row.step()) {
        lines.push_back({textOf(row, 1), textOf(row, 2), textOf(row, 3), textOf(row, 4)});
    }
    return lines;
}

} // namespace wuge
