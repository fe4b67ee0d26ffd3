#include "column_text.h"

#include "reading/error.h"
#include "sqlite_statement.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace wuge {

namespace {

// The lookup object's name, which prefixes its own errors.
constexpr std::string_view kQueryName = "ADOQuery1";

std::string realText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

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
