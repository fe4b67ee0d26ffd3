#pragma once

#include "gbk_text.h"
#include "grid_rules.h"

#include <string>
#include <string_view>

namespace wuge {

class LookupQuery;

// Plain-words lines about what the user typed, in UTF-8, for the window and the web page alike.
// Each is empty when there is nothing to say. The hints never throw: when the data cannot be
// asked (no file, a wrong password) the failure's own message says so.

// The key's (UTF-8) stroke count as the reference data has it; empty when it has none. Throws
// Error when the data cannot be asked.
GbkString strokesOf(const std::string& key, LookupQuery& query);

// The line beneath a failed reading's message, which quotes the engine or a number conversion
// and tells a user nothing: what is wrong with the name as typed (a field left empty, a
// character the reference data lacks) or with the data (a stroke count that is no number).
std::string failedReadingHint(std::string_view surname, std::string_view givenName,
                              LookupQuery& query, GridRules rules);

// The same line for the surname alone, for 起名, which reads the surname with every given name
// it offers (naming/suggestion_hint.h says what else stops a list).
std::string surnameHint(std::string_view surname, LookupQuery& query, GridRules rules);

} // namespace wuge
