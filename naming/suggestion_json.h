#pragma once

#include "converted_texts.h"
#include "name_description.h"
#include "reading/grid_rules.h"
#include "suggestion_list.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace wuge {

// The suggested names of one list, each as a compact JSON object without a line end: name,
// pinyin, score, verdicts, sancai, rules, the characters' meanings and, when it has one, its
// classical source; with `withElements` (a list ranked for a birth chart), the characters'
// elements too. Texts read from the database that are not UTF-8 have U+FFFD for each bad byte.
// Each distinct text of the list is converted and escaped once: a long list repeats its
// characters, verdicts and meanings on every line.
class SuggestionJsonLines {
public:
    SuggestionJsonLines(const SuggestionList& list, GridRules rules, bool withElements);
    // Appends the name's object.
    void append(std::string& out, const ListedName& name);

private:
    // A stroke-count pair's 三才 object and verdicts object, as JSON.
    struct ScoreValues {
        std::string sancai;
        std::string verdicts;
    };
    const ScoreValues& scoreValues(std::uint32_t pair);
    const std::string& sourceValue(const ClassicLine& source);

    const SuggestionList& list_;
    std::string rules_; // the rules' name as a JSON string
    bool withElements_;
    ConvertedTexts texts_;            // escaped for a JSON string
    std::vector<ScoreValues> scores_; // by pair, made when first written
    std::unordered_map<const ClassicLine*, std::string> sources_;
    std::string value_; // the value being written, kept for its buffer
};

// One described name as a compact JSON object, without a line end: the name and its parts, gender,
// pinyin, score, grids and verdicts by grid, the 三才 key and verdict, the counted strokes
// (characters, count and the form counted, where another), the meanings, the characters'
// elements (empty where none is placed) and, when it has one, its classical source.
std::string descriptionAsJson(const NameDescription& description);

} // namespace wuge
