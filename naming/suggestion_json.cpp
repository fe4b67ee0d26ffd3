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

void writeSource(JsonObjectText& json, const ClassicLine& source) {
    json.object("source")
        .string("author", withReplacementCharacters(source.author))
        .string("collection", withReplacementCharacters(source.collection))
        .string("line", withReplacementCharacters(source.line))
        .string("title", withReplacementCharacters(source.title))
        .close();
}

} // namespace

SuggestionJsonLines::SuggestionJsonLines(GridRules rules, bool withElements)
    : rules_(rules), withElements_(withElements),
      fromGbk_([](std::string_view gbk) { return gbkToUtf8(gbk); }),
      shown_([](std::string_view utf8) { return withReplacementCharacters(utf8); }) {}

std::string SuggestionJsonLines::line(const Suggestion& suggestion) {
    const SuggestionScore& score = suggestion.score;
    std::vector<std::string> meanings;
    meanings.reserve(suggestion.meanings.size());
    for (const std::string& meaning : suggestion.meanings) {
        meanings.push_back(shown_(meaning));
    }
    std::string text;
    JsonObjectText json(text);
    if (withElements_) {
        json.strings("elements", suggestion.elements);
    }
    json.strings("meanings", meanings)
        .string("name", fromGbk_.name(suggestion.fullName, suggestion.givenName))
        .string("pinyin", withReplacementCharacters(suggestion.pinyin))
        .string("rules", gridRulesName(rules_));
    json.object("sancai")
        .string("key", fromGbk_(score.sancaiKey))
        .integer("score", score.sancaiScore)
        .close();
    json.integer("score", score.score);
    if (const ClassicLine* source = suggestion.source) {
        writeSource(json, *source);
    }
    JsonObjectText verdicts = json.object("verdicts");
    for (const auto& [grid, key] : kGridKeys) {
        verdicts.string(key, fromGbk_(score.verdicts[gridIndex(grid)]));
    }
    verdicts.close();
    json.close();
    return text;
}

std::string descriptionAsJson(const NameDescription& description) {
    std::vector<std::string> strokes;
    for (const NameDescription::Strokes& counted : description.strokes) {
        std::string one;
        JsonObjectText(one)
            .string("characters", counted.characters)
            .integer("count", counted.count)
            .string("countedForm", counted.countedForm)
            .close();
        strokes.push_back(std::move(one));
    }
    std::string text;
    JsonObjectText json(text);
    json.strings("elements", description.elements)
        .string("gender", description.gender)
        .string("givenName", description.givenName);
    JsonObjectText grids = json.object("grids");
    for (const auto& [grid, key] : kGridKeys) {
        grids.integer(key, description.grids[grid]);
    }
    grids.close();
    json.strings("meanings", description.meanings)
        .string("pinyin", description.pinyin)
        .string("sancaiKey", description.sancaiKey)
        .string("sancaiVerdict", description.sancaiVerdict)
        .integer("score", description.score);
    if (description.source) {
        writeSource(json, *description.source);
    }
    json.values("strokes", strokes).string("surname", description.surname);
    JsonObjectText verdicts = json.object("verdicts");
    for (const auto& [grid, key] : kGridKeys) {
        verdicts.string(key, description.verdicts.at(gridIndex(grid)));
    }
    verdicts.close();
    json.close();
    return text;
}

} // namespace wuge
