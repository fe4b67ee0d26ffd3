#include "memory_lookup.h"

#include "column_text.h"
#include "reading/ascii_case.h"
#include "reading/error.h"
#include "sqlite_connection.h"
#include "sqlite_statement.h"

#include <algorithm>
#include <unordered_set>

namespace wuge {

namespace {

// Whether the engine compares a text key with the column's values by their bytes alone: the
// column has text affinity, or none, by the engine's rules for declared types, and compares
// with the default collating sequence.
bool comparesTextByBytes(const SqliteConnection::ColumnDeclaration& declaration) {
    std::string type = declaration.type;
    for (char& c : type) {
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; // whatever the locale
    }
    const auto has = [&](std::string_view part) { return type.find(part) != std::string::npos; };
    const bool textOrNone =
        !has("INT") && (has("CHAR") || has("CLOB") || has("TEXT") || has("BLOB") || type.empty());
    return textOrNone && equalIgnoringAsciiCase(declaration.collation, "BINARY");
}

void requireKeyComparedByBytes(const SqliteConnection& connection, const LookupTable& table) {
    const auto declaration =
        connection.columnDeclaration(std::string(table.name), std::string(table.key));
    if (!comparesTextByBytes(declaration)) {
        throw Error(utf8ToGbk("参考数据表 ") + std::string(table.name) + utf8ToGbk(" 的 ") +
                    std::string(table.key) + utf8ToGbk(" 列声明为“") +
                    utf8ToGbkForDisplay(declaration.type + " COLLATE " + declaration.collation) +
                    utf8ToGbk("”，起名无法像读名那样按它查找：请换用新版的 wugeshu.dat"));
    }
}

// The columns in front of the table's own: the key, and for numbers the whole number that the
// engine finds the row by, if any. A bound number has no affinity, like `+expression`, so the
// engine's own comparison decides, with the column's affinity and collating sequence.
std::string loadSql(const LookupTable& table, bool byNumber) {
    const std::string key(table.key);
    const std::string front =
        byNumber ? "CAST(" + key + " AS INTEGER), " + key + " = +CAST(" + key + " AS INTEGER)"
                 : key;
    return "SELECT " + front + ", * FROM " + table.quotedName();
}

} // namespace

MemoryLookup::Table MemoryLookup::loadTable(SqliteConnection& connection, const LookupTable& source,
                                            bool rows) {
    const bool byNumber = source.name == kNumberTable.name;
    if (!byNumber) {
        requireKeyComparedByBytes(connection, source);
    }
    // Without its rows the statement is still prepared: a missing table or column fails here.
    SqliteStatement statement(connection, loadSql(source, byNumber));
    const int first = byNumber ? 2 : 1; // the table's own columns
    Table table{source, {}, 0, {}, {}, {}, {}, {}, {}};
    const int count = statement.columnCount();
    for (int column = first; column < count; ++column) {
        table.columns.emplace_back(statement.columnName(column));
        if (sameColumnName(table.columns.back(), source.key)) {
            table.keyColumn = table.columns.size() - 1;
        }
    }
    while (rows && statement.step()) {
        appendRow(table, statement, byNumber);
    }
    return table;
}

void MemoryLookup::appendRow(Table& table, const SqliteStatement& statement, bool byNumber) {
    const int first = byNumber ? 2 : 1;
    const int count = statement.columnCount();
    const std::size_t row = table.utf8Key.size();
    const bool utf8Key = !byNumber && statement.columnType(0) == SqliteStatement::ColumnType::Text;
    table.utf8Key.push_back(utf8Key);
    for (int column = first; column < count; ++column) {
        if (utf8Key && static_cast<std::size_t>(column - first) == table.keyColumn) {
            table.cells.emplace_back(statement.columnBytes(0));
            continue;
        }
        try {
            table.cells.push_back(columnText(statement, column));
        } catch (const Error& problem) {
            table.unreadable.emplace(table.cells.size(), problem);
            table.cells.push_back(columnTextForDisplay(statement, column));
        }
    }
    // Only the first row of a key is kept: emplace leaves an existing entry alone.
    bool repeated = false;
    if (!byNumber) {
        if (utf8Key) {
            repeated = !table.rowByText.emplace(statement.columnBytes(0), row).second;
        }
    } else if (statement.columnInteger(1) != 0) {
        repeated = !table.rowByNumber.emplace(statement.columnInteger(0), row).second;
    }
    if (repeated && !table.repeatedRow) {
        table.repeatedRow = row;
    }
}

MemoryLookup MemoryLookup::load(SqliteConnection& connection, bool strokeRows) {
    MemoryLookup lookup;
    lookup.strokes_ = loadTable(connection, kStrokeTable, strokeRows);
    lookup.numbers_ = loadTable(connection, kNumberTable, true);
    lookup.combinations_ = loadTable(connection, kCombinationTable, true);
    return lookup;
}

MemoryLookup MemoryLookup::load(SqliteConnection& connection) {
    return load(connection, true);
}

MemoryLookup MemoryLookup::loadWithoutStrokeRows(SqliteConnection& connection) {
    return load(connection, false);
}

void MemoryLookup::addStrokeRows(SqliteConnection& connection, const std::vector<GbkString>& keys) {
    // Each row of a key, in the order the engine finds them by it, as a reading finds them.
    SqliteStatement statement(connection, loadSql(kStrokeTable, false) + " WHERE " +
                                              std::string(kStrokeTable.key) + " = ?1");
    std::unordered_set<std::string> asked;
    for (const GbkString& key : keys) {
        // A key that is not GBK finds no row, as it does in the database.
        const auto utf8 = gbkToUtf8IfValid(key);
        if (!utf8 || strokes_.rowByText.contains(*utf8) || !asked.insert(*utf8).second) {
            continue;
        }
        statement.bindText(1, *utf8);
        while (statement.step()) {
            appendRow(strokes_, statement, false);
        }
        statement.reset();
    }
}

void MemoryLookup::requireRankableTables() const {
    requireRankable(strokes_);
    requireRankable(numbers_);
    requireRankable(combinations_);
}

void MemoryLookup::requireRankable(const Table& table) {
    const std::size_t count = table.columns.size();
    const auto keyOf = [&](std::size_t row) { return keyShown(table, row); };
    if (table.repeatedRow) {
        throw Error(utf8ToGbk("参考数据表 ") + std::string(table.source.name) + utf8ToGbk(" 中“") +
                    keyOf(*table.repeatedRow) +
                    utf8ToGbk("”有不止一行：文件已损坏，请换用新版的 wugeshu.dat"));
    }
    if (table.source.name == kStrokeTable.name || count == 0) {
        return;
    }
    // The reading's own rules for these cells, applied to every row at once.
    const struct {
        std::string_view column;
        bool (*valid)(const GbkString&);
        Error (*problem)(const GbkString&);
    } checks[] = {{"FS", isScoreText, notAScore}, {"JX", isVerdictText, notAVerdict}};
    for (const auto& check : checks) {
        const auto column = std::ranges::find_if(table.columns, [&](const std::string& name) {
            return sameColumnName(name, check.column);
        });
        if (column == table.columns.end()) {
            continue; // the reading reports a missing column by its own message
        }
        const auto index = static_cast<std::size_t>(column - table.columns.begin());
        for (std::size_t cell = index; cell < table.cells.size(); cell += count) {
            const GbkString& text = table.cells[cell];
            // Empty and unreadable cells fail the reading by its own messages.
            if (!text.empty() && !table.unreadable.contains(cell) && !check.valid(text)) {
                throwUnreadableCell(table.source.name, keyOf(cell / count), *column,
                                    check.problem(text));
            }
        }
    }
}

GbkString MemoryLookup::keyShown(const Table& table, std::size_t row) {
    const GbkString& key = table.cells[row * table.columns.size() + table.keyColumn];
    return table.utf8Key[row] ? utf8ToGbkForDisplay(key) : key;
}

void MemoryLookup::findText(const Table& table, const GbkString& key) {
    current_ = &table;
    row_.reset();
    // A key that is not GBK finds no row, as it does in the database.
    if (const auto utf8 = gbkToUtf8IfValid(key)) {
        if (const auto found = table.rowByText.find(*utf8); found != table.rowByText.end()) {
            row_ = found->second;
        }
    }
}

void MemoryLookup::findStrokes(const GbkString& key) {
    findText(strokes_, key);
}

void MemoryLookup::findNumber(std::int32_t number) {
    current_ = &numbers_;
    row_.reset();
    if (const auto found = numbers_.rowByNumber.find(number); found != numbers_.rowByNumber.end()) {
        row_ = found->second;
    }
}

void MemoryLookup::findCombination(const GbkString& key) {
    findText(combinations_, key);
}

GbkString MemoryLookup::field(std::string_view name) const {
    const std::size_t count = current_ != nullptr ? current_->columns.size() : 0;
    for (std::size_t column = 0; column < count; ++column) {
        if (!sameColumnName(current_->columns[column], name)) {
            continue;
        }
        if (!row_) {
            return {};
        }
        const std::size_t cell = *row_ * count + column;
        if (column == current_->keyColumn && current_->utf8Key[*row_]) {
            try {
                return utf8ToGbk(current_->cells[cell], Unconvertible::Replace);
            } catch (const Error& problem) {
                throwUnreadableCell(current_->source.name, keyShown(*current_, *row_),
                                    current_->columns[column], problem);
            }
        }
        if (!current_->unreadable.empty()) {
            if (const auto bad = current_->unreadable.find(cell);
                bad != current_->unreadable.end()) {
                throwUnreadableCell(current_->source.name, keyShown(*current_, *row_),
                                    current_->columns[column], bad->second);
            }
        }
        return current_->cells[cell];
    }
    throwFieldNotFound(name);
}

void MemoryLookup::close() {
    current_ = nullptr;
    row_.reset();
}

} // namespace wuge
