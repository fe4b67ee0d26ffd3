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

// The fields of a source's object, which this closes.
void writeSource(JsonObjectText& json, const ClassicLine& source) {
    json.string("author", withReplacementCharacters(source.author))
        .string("collection", withReplacementCharacters(source.collection))
        .string("line", withReplacementCharacters(source.line))
        .string("title", withReplacementCharacters(source.title))
        .close();
}

// A JSON string of `escaped`, a text escaped already.
void appendString(std::string& out, std::string_view escaped) {
    out += '"';
    out += escaped;
    out += '"';
}

} // namespace

SuggestionJsonLines::SuggestionJsonLines(const SuggestionList& list, GridRules rules,
                                         bool withElements)
    : list_(list), withElements_(withElements),
      texts_(
          list, [](std::string_view gbk) { return jsonEscaped(gbkToUtf8(gbk)); },
          [](std::string_view utf8) { return jsonEscaped(withReplacementCharacters(utf8)); }),
      scores_(list.pairCount()) {
    appendString(rules_, jsonEscaped(gridRulesName(rules)));
}

const SuggestionJsonLines::ScoreValues& SuggestionJsonLines::scoreValues(std::uint32_t pair) {
    ScoreValues& values = scores_[pair];
    if (values.sancai.empty()) {
        const SuggestionScore& score = list_.pairScore(pair);
        JsonObjectText(values.sancai)
            .string("key", gbkToUtf8(score.sancaiKey))
            .integer("score", score.sancaiScore)
            .close();
        JsonObjectText verdicts(values.verdicts);
        for (const auto& [grid, key] : kGridKeys) {
            verdicts.string(key, gbkToUtf8(score.verdicts[gridIndex(grid)]));
        }
        verdicts.close();
    }
    return values;
}

const std::string& SuggestionJsonLines::sourceValue(const ClassicLine& source) {
    auto found = sources_.find(&source);
    if (found == sources_.end()) {
        std::string value;
        JsonObjectText json(value);
        writeSource(json, source);
        found = sources_.emplace(&source, std::move(value)).first;
    }
    return found->second;
}

void SuggestionJsonLines::append(std::string& out, const ListedName& name) {
    JsonObjectText json(out);
    if (withElements_) {
        value_ = '[';
        for (std::size_t i = 0; i < list_.length(); ++i) {
            value_ += i == 0 ? "\"" : ",\"";
            appendJsonEscaped(value_, list_.candidate(name.candidates[i]).element);
            value_ += '"';
        }
        value_ += ']';
        json.value("elements", value_);
    }
    value_ = '[';
    for (std::size_t i = 0; i < list_.length(); ++i) {
        value_ += i == 0 ? "" : ",";
        appendString(value_, texts_.meaning(name, i));
    }
    value_ += ']';
    json.value("meanings", value_);
    value_ = '"';
    texts_.appendName(value_, name);
    value_ += '"';
    json.value("name", value_);
    value_ = '"';
    texts_.appendPinyin(value_, name);
    value_ += '"';
    json.value("pinyin", value_).value("rules", rules_);
    const ScoreValues& score = scoreValues(name.pair);
    json.value("sancai", score.sancai).integer("score", list_.pairScore(name.pair).score);
    if (name.source) {
        json.value("source", sourceValue(*name.source));
    }
    json.value("verdicts", score.verdicts);
    json.close();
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
        JsonObjectText source = json.object("source");
        writeSource(source, *description.source);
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
