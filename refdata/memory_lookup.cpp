#include "memory_lookup.h"

#include "column_text.h"
#include "sqlite_statement.h"

#include <cmath>
#include <limits>

namespace wuge {

namespace {

// The key comes first so that the engine itself resolves the key column's name, and fails as
// the lookup's own statement would when the column is missing. Rows come in the engine's order.
const std::string kStrokesSql = "SELECT CNword, * FROM china";
const std::string kNumbersSql = "SELECT ID, * FROM \"81shu\"";
const std::string kCombinationsSql = "SELECT SCWX, * FROM sancai";

// A floating-point key equals an integer key only when it is that whole number.
std::optional<std::int64_t> wholeNumber(double value) {
    constexpr double kLimit = 9.2e18; // within the range of std::int64_t
    if (std::trunc(value) != value || std::fabs(value) > kLimit) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(value);
}

} // namespace

MemoryLookup::Table MemoryLookup::loadTable(SqliteConnection& connection, const std::string& sql) {
    SqliteStatement statement(connection, sql);
    Table table;
    const int count = statement.columnCount();
    for (int column = 1; column < count; ++column) {
        table.columns.emplace_back(statement.columnName(column));
    }
    for (std::size_t row = 0; statement.step(); ++row) {
        for (int column = 1; column < count; ++column) {
            table.cells.push_back(columnText(statement, column));
        }
        // Only the first row of a key is kept: emplace leaves an existing entry alone.
        switch (statement.columnType(0)) {
        case SqliteStatement::ColumnType::Text:
            table.rowByText.emplace(statement.columnBytes(0), row);
            break;
        case SqliteStatement::ColumnType::Integer:
            table.rowByNumber.emplace(statement.columnInteger(0), row);
            break;
        case SqliteStatement::ColumnType::Real:
            if (const auto whole = wholeNumber(statement.columnReal(0))) {
                table.rowByNumber.emplace(*whole, row);
            }
            break;
        case SqliteStatement::ColumnType::Blob: // equal to no text and no number
        case SqliteStatement::ColumnType::Null: // equal to nothing
            break;
        }
    }
    return table;
}

MemoryLookup MemoryLookup::load(SqliteConnection& connection) {
    MemoryLookup lookup;
    lookup.strokes_ = loadTable(connection, kStrokesSql);
    lookup.numbers_ = loadTable(connection, kNumbersSql);
    lookup.combinations_ = loadTable(connection, kCombinationsSql);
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
        if (sameColumnName(current_->columns[column], name)) {
            return row_ ? current_->cells[*row_ * count + column] : GbkString{};
        }
    }
    throwFieldNotFound(name);
}

void MemoryLookup::close() {
    current_ = nullptr;
    row_.reset();
}

} // namespace wuge
