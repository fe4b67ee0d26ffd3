#pragma once

#include "reading/cell_rules.h" // throwUnreadableCell, for every reader of cells
#include "reading/gbk_text.h"

#include <string_view>

namespace wuge {

class Error;
class SqliteStatement;

// How the lookups read a table's values, shared by every implementation of the lookups so that
// they cannot drift apart.

// The column's value in the current row as text: an integer's decimal digits, a floating-point
// number's general form with up to 15 significant digits (12.0 reads "12"), text converted to
// GBK, a blob's bytes as they are, NULL as empty text.
GbkString columnText(const SqliteStatement& statement, int column);

// The same for a message: bytes that are not UTF-8 are shown as '?' instead of failing.
GbkString columnTextForDisplay(const SqliteStatement& statement, int column);

// Column names match without regard to case (ASCII letters only, whatever the locale).
bool sameColumnName(std::string_view a, std::string_view b);

// The failure of reading a column the table lacks, named as the lookup object names it.
[[noreturn]] void throwFieldNotFound(std::string_view name);

} // namespace wuge
