#pragma once

#include "reading/grid_rules.h"
#include "suggestion_list.h"

#include <string>

namespace wuge {

// One suggested name as a compact JSON object, without a line end: name, pinyin, score,
// verdicts, sancai, rules, the characters' meanings and, when it has one, its classical source.
// Texts read from the database that are not UTF-8 have U+FFFD for each bad byte.
std::string suggestionAsJson(const Suggestion& suggestion, GridRules rules);

} // namespace wuge
