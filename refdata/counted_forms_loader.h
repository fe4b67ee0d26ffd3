#pragma once

#include "reading/gbk_text.h"

#include <unordered_map>

namespace wuge {

class SqliteConnection;

// Reads the table counted_forms: each key of the stroke table whose strokes are counted on
// another form (谙 on 諳), with that form. A database built before the table existed has none
// to tell, which only leaves the forms unsaid.
std::unordered_map<GbkString, GbkString> loadCountedForms(SqliteConnection& connection);

} // namespace wuge
