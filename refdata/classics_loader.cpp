#include "classics_loader.h"

#include "naming/pair_key.h"
#include "reading/error.h"
#include "reading/gbk_text.h"
#include "reading/utf8_text.h"
#include "sqlite_statement.h"
#include "table_presence.h"
#include "tendency_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace wuge {

namespace {

constexpr std::array<const char*, 4> kColumns{"collection", "title", "author", "line"};
constexpr int kAuthorColumn = 3; // in the statement, after the id; may be empty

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
    if (!isValidUtf8(text)) {
        failRow(row, column, "不是有效的 UTF-8 文字");
    }
    if (text.empty() && column != kAuthorColumn) {
        failRow(row, column, "是空的");
    }
    return std::string(text);
}

ClassicLine lineOf(const SqliteStatement& row) {
    return {textOf(row, 1), textOf(row, 2), textOf(row, 3), textOf(row, 4)};
}

} // namespace

std::vector<ClassicLine> loadClassics(SqliteConnection& connection) {
    requireNamingTable(connection, "classics");
    SqliteStatement row(connection,
                        "SELECT id, collection, title, author, line FROM classics ORDER BY id");
    std::vector<ClassicLine> lines;
    while (row.step()) {
        lines.push_back(lineOf(row));
    }
    return lines;
}

ClassicsRows loadClassicSources(SqliteConnection& connection) {
    // The pairs and the names first: they name the lines that are taken.
    std::vector<std::pair<std::uint64_t, std::int64_t>> pairs;
    SqliteStatement pair =
        poolQuery(connection, "classic_pairs", "SELECT pair, line FROM classic_pairs");
    while (pair.step()) {
        if (const auto characters = twoCharacters(pair.columnBytes(0))) {
            pairs.emplace_back(pairKey((*characters)[0], (*characters)[1]), pair.columnInteger(1));
        }
    }
    ClassicsRows rows;
    std::vector<std::int64_t> nameLines;
    SqliteStatement name = poolQuery(connection, "classic_names",
                                     "SELECT name, gender, collection, title, author, sense, line"
                                     " FROM classic_names ORDER BY rowid");
    while (name.step()) {
        rows.names.push_back({std::string(name.columnBytes(0)), tendencyOf(name.columnBytes(1)),
                              std::string(name.columnBytes(2)), std::string(name.columnBytes(3)),
                              std::string(name.columnBytes(4)), std::string(name.columnBytes(5)),
                              std::nullopt});
        nameLines.push_back(name.columnInteger(6));
    }
    std::vector<std::int64_t> ids = nameLines;
    for (const auto& [key, line] : pairs) {
        ids.push_back(line);
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    // One pass over the table: the builder writes those lines alone, so asking for each by its id
    // would read the same pages; only their texts are taken and checked, the others skipped.
    SqliteStatement line =
        poolQuery(connection, "classics",
                  "SELECT id, collection, title, author, line FROM classics ORDER BY id");
    std::vector<std::int64_t> found;
    while (line.step()) {
        const std::int64_t id = line.columnInteger(0);
        if (std::binary_search(ids.begin(), ids.end(), id)) {
            found.push_back(id);
            rows.lines.push_back(lineOf(line));
        }
    }
    const auto indexOf = [&](std::int64_t id) -> std::optional<std::size_t> {
        const auto at = std::ranges::lower_bound(found, id);
        if (at == found.end() || *at != id) {
            return std::nullopt;
        }
        return static_cast<std::size_t>(at - found.begin());
    };
    for (const auto& [key, id] : pairs) {
        if (const auto index = indexOf(id)) {
            rows.pairs.push_back({key, *index});
        }
    }
    for (std::size_t i = 0; i < rows.names.size(); ++i) {
        rows.names[i].line = indexOf(nameLines[i]);
    }
    return rows;
}

} // namespace wuge
