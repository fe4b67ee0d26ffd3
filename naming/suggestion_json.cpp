#include "suggestion_json.h"

#include "classic_line.h"
#include "reading/json_text.h"
#include "reading/utf8_text.h"

#include <array>
#include <string_view>
#include <utility>

namespace wuge {

namespace {

// The grids with their JSON keys, in the order of the keys' names.
constexpr std::array<std::pair<Grid, std::string_view>, 5> kGridKeys{{
    {Grid::Earth, "earth"},
    {Grid::Heaven, "heaven"},
    {Grid::Outer, "outer"},
    {Grid::Person, "person"},
    {Grid::Total, "total"},
}};

} // namespace

std::string suggestionAsJson(const Suggestion& suggestion, GridRules rules) {
    const SuggestionScore& score = suggestion.score;
    std::vector<std::string> meanings;
    meanings.reserve(suggestion.meanings.size());
    for (const std::string& meaning : suggestion.meanings) {
        meanings.push_back(withReplacementCharacters(meaning));
    }
    std::string text;
    JsonObjectText json(text);
    json.strings("meanings", meanings)
        .string("name", gbkToUtf8(suggestion.fullName))
        .string("pinyin", withReplacementCharacters(suggestion.pinyin))
        .string("rules", gridRulesName(rules));
    json.object("sancai")
        .string("key", gbkToUtf8(score.sancaiKey))
        .integer("score", score.sancaiScore)
        .close();
    json.integer("score", score.score);
    if (const ClassicLine* source = suggestion.source) {
        json.object("source")
            .string("author", withReplacementCharacters(source->author))
            .string("collection", withReplacementCharacters(source->collection))
            .string("line", withReplacementCharacters(source->line))
            .string("title", withReplacementCharacters(source->title))
            .close();
    }
    JsonObjectText verdicts = json.object("verdicts");
    for (const auto& [grid, key] : kGridKeys) {
        verdicts.string(key, gbkToUtf8(score.verdicts[gridIndex(grid)]));
    }
    verdicts.close();
    json.close();
    return text;
}

} // namespace wuge
