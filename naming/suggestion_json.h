#pragma once

#include "converted_texts.h"
#include "name_description.h"
#include "reading/grid_rules.h"
#include "suggestion_list.h"

#include <string>

namespace wuge {

// The suggested names of one list, each as a compact JSON object without a line end: name,
// pinyin, score, verdicts, sancai, rules, the characters' meanings and, when it has one, its
// classical source; with `withElements` (a list ranked for a birth chart), the characters'
// elements too. Texts read from the database that are not UTF-8 have U+FFFD for each bad byte.
// Each distinct text of the list is converted once: a long list repeats its characters,
// verdicts and meanings on every line.
class SuggestionJsonLines {
public:
    SuggestionJsonLines(GridRules rules, bool withElements);
    std::string line(const Suggestion& suggestion);

private:
    GridRules rules_;
    bool withElements_;
    ConvertedTexts fromGbk_;
    ConvertedTexts shown_; // UTF-8 with U+FFFD for each bad byte
};

// One described name as a compact JSON object, without a line end: the name and its parts, gender,
// pinyin, score, grids and verdicts by grid, the 三才 key and verdict, the counted strokes
// (characters, count and the form counted, where another), the meanings, the characters'
// elements (empty where none is placed) and, when it has one, its classical source.
std::string descriptionAsJson(const NameDescription& description);

} // namespace wuge
