#include "column_text.h"

#include "reading/ascii_case.h"
#include "reading/error.h"
#include "sqlite_statement.h"

#include <charconv>
#include <iterator>
#include <string>

namespace wuge {

namespace {

// The lookup object's name, which prefixes its own errors.
constexpr std::string_view kQueryName = "ADOQuery1";

// to_chars ignores the locale, so the decimal point is always '.'.
std::string realText(double value) {
    constexpr int kSignificantDigits = 15;
    char text[32];
    const auto result = std::to_chars(std::begin(text), std::end(text), value,
                                      std::chars_format::general, kSignificantDigits);
    return {std::begin(text), result.ptr};
}

} // namespace

GbkString columnText(const SqliteStatement& statement, int column) {
    switch (statement.columnType(column)) {
    case SqliteStatement::ColumnType::Integer:
        return std::to_string(statement.columnInteger(column));
    case SqliteStatement::ColumnType::Real:
        return realText(statement.columnReal(column));
    case SqliteStatement::ColumnType::Text:
        return utf8ToGbk(statement.columnBytes(column), Unconvertible::Replace);
    case SqliteStatement::ColumnType::Blob:
        return GbkString(statement.columnBytes(column));
    case SqliteStatement::ColumnType::Null:
        return {};
    }
    return {};
}

GbkString columnTextForDisplay(const SqliteStatement& statement, int column) {
    if (statement.columnType(column) == SqliteStatement::ColumnType::Text) {
        return utf8ToGbkForDisplay(statement.columnBytes(column));
    }
    return columnText(statement, column);
}

bool sameColumnName(std::string_view a, std::string_view b) {
    return equalIgnoringAsciiCase(a, b);
}

void throwFieldNotFound(std::string_view name) {
    throw Error(std::string(kQueryName) + ": Field '" + std::string(name) + "' not found");
}

} // namespace wuge
