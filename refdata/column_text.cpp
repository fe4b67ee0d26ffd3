#include "column_text.h"

#include "reading/error.h"
#include "sqlite_statement.h"

#include <algorithm>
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

// Column names are ASCII; folding only A-Z keeps the match the same in every locale (a Turkish
// locale, for one, folds 'I' to a dotless i).
char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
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

bool sameColumnName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

void throwFieldNotFound(std::string_view name) {
    throw Error(std::string(kQueryName) + ": Field '" + std::string(name) + "' not found");
}

} // namespace wuge
