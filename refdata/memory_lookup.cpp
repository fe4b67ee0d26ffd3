#include "memory_lookup.h"

#include "column_text.h"
#include "reading/ascii_case.h"
#include "reading/error.h"
#include "sqlite_connection.h"
#include "sqlite_statement.h"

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

MemoryLookup::Table MemoryLookup::loadTable(SqliteConnection& connection,
                                            const LookupTable& source) {
    const bool byNumber = source.name == kNumberTable.name;
    if (!byNumber) {
        requireKeyComparedByBytes(connection, source);
    }
    SqliteStatement statement(connection, loadSql(source, byNumber));
    const int first = byNumber ? 2 : 1; // the table's own columns
    Table table{source, {}, 0, {}, {}, {}, {}};
    const int count = statement.columnCount();
    for (int column = first; column < count; ++column) {
        table.columns.emplace_back(statement.columnName(column));
        if (sameColumnName(table.columns.back(), source.key)) {
            table.keyColumn = table.columns.size() - 1;
        }
    }
    for (std::size_t row = 0; statement.step(); ++row) {
        for (int column = first; column < count; ++column) {
            try {
                table.cells.push_back(columnText(statement, column));
            } catch (const Error& problem) {
                table.unreadable.emplace(table.cells.size(), problem);
                table.cells.push_back(columnTextForDisplay(statement, column));
            }
        }
        // Only the first row of a key is kept: emplace leaves an existing entry alone.
        if (!byNumber) {
            if (statement.columnType(0) == SqliteStatement::ColumnType::Text) {
                table.rowByText.emplace(statement.columnBytes(0), row);
            }
        } else if (statement.columnInteger(1) != 0) {
            table.rowByNumber.emplace(statement.columnInteger(0), row);
        }
    }
    return table;
}

MemoryLookup MemoryLookup::load(SqliteConnection& connection) {
    MemoryLookup lookup;
    lookup.strokes_ = loadTable(connection, kStrokeTable);
    lookup.numbers_ = loadTable(connection, kNumberTable);
    lookup.combinations_ = loadTable(connection, kCombinationTable);
    return lookup;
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
        if (!current_->unreadable.empty()) {
            if (const auto bad = current_->unreadable.find(cell);
                bad != current_->unreadable.end()) {
                throwUnreadableCell(current_->source.name,
                                    current_->cells[*row_ * count + current_->keyColumn],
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
