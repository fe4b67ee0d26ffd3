#pragma once

#include "name_description.h"
#include "reading/grid_rules.h"
#include "suggestion_list.h"

#include <string>

namespace wuge {

// One suggested name as a compact JSON object, without a line end: name, pinyin, score,
// verdicts, sancai, rules, the characters' meanings and, when it has one, its classical source;
// with `withElements` (a list ranked for a birth chart), the characters' elements too. Texts
// read from the database that are not UTF-8 have U+FFFD for each bad byte.
std::string suggestionAsJson(const Suggestion& suggestion, GridRules rules,
                             bool withElements = false);

// One described name as a compact JSON object, without a line end: the name and its parts, gender,
// pinyin, score, grids and verdicts by grid, the 三才 key and verdict, the counted strokes
// (characters, count and the form counted, where another), the meanings, the characters'
// elements (empty where none is placed) and, when it has one, its classical source.
std::string descriptionAsJson(const NameDescription& description);

} // namespace wuge
