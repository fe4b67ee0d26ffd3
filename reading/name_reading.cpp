#include "name_reading.h"

#include "integer_conversion.h"
#include "lookup_query.h"
#include "weighted_score.h"

namespace wuge {

namespace {

// A one-character name is exactly one double-byte character.
constexpr std::size_t kOneCharacterBytes = 2;

GbkString strokesText(LookupQuery& query, std::string_view key) {
    query.findStrokes(trimControls(key));
    return query.field("BH");
}

// Bytes [first, first + 2) of a name, shorter or empty where the name is shorter.
std::string_view namePart(std::string_view name, std::size_t first) {
    return first < name.size() ? name.substr(first, kOneCharacterBytes) : std::string_view{};
}

// The counts of a name as typed: one character when it is exactly two bytes, else the parts of
// bytes 1-2 and 3-4 (the rest is ignored). Both parts are looked up before either is converted.
CharacterCounts lookUpCharacters(const GbkString& name, LookupQuery& query) {
    if (name.size() == kOneCharacterBytes) {
        return {toInteger(strokesText(query, name)), std::nullopt};
    }
    const GbkString first = strokesText(query, namePart(name, 0));
    const GbkString second = strokesText(query, namePart(name, kOneCharacterBytes));
    // The first part converts first: when both fail, its failure is the one raised.
    const std::int32_t g1 = toInteger(first);
    const std::int32_t g2 = toInteger(second);
    return {g1, g2};
}

} // namespace

std::vector<GbkString> surnameKeys(const GbkString& surname, GridRules rules) {
    if (rules == GridRules::Program || surname.size() == kOneCharacterBytes) {
        return {trimControls(surname)};
    }
    return {trimControls(namePart(surname, 0)),
            trimControls(namePart(surname, kOneCharacterBytes))};
}

std::vector<GbkString> givenNameKeys(const GbkString& givenName) {
    if (givenName.size() == kOneCharacterBytes) {
        return {trimControls(givenName)};
    }
    return {trimControls(namePart(givenName, 0)),
            trimControls(namePart(givenName, kOneCharacterBytes))};
}

namespace {

TFiveGrids lookUpGrids(const GbkString& surname, const GbkString& givenName, LookupQuery& query,
                       GridRules rules) {
    if (rules == GridRules::Standard) {
        const CharacterCounts surnameCounts = lookUpCharacters(surname, query);
        return gridsByStandardRules(surnameCounts, lookUpCharacters(givenName, query));
    }
    // The whole surname is one key, never split.
    const std::int32_t s = toInteger(strokesText(query, surname));
    const CharacterCounts given = lookUpCharacters(givenName, query);
    return given.second ? gridsForTwoParts(s, given.first, *given.second)
                        : gridsForOneCharacter(s, given.first);
}

TNumberReading lookUpNumber(Grid grid, std::int32_t number, LookupQuery& query, ReadingSink& sink) {
    TNumberReading reading;
    query.findNumber(number);
    reading.JX = query.field("JX");
    sink.verdictRead(grid, reading.JX);
    reading.FS = toInteger(query.field("FS"));
    reading.wuxing = query.field("wuxing");
    reading.content = query.field("content");
    return reading;
}

// Closes the lookup result however the reading ends, so that a failed reading holds nothing of
// the reference data until the next one.
class ResultCloser {
public:
    explicit ResultCloser(LookupQuery& query) : query_(query) {}
    ~ResultCloser() { query_.close(); }
    ResultCloser(const ResultCloser&) = delete;
    ResultCloser& operator=(const ResultCloser&) = delete;

private:
    LookupQuery& query_;
};

class NoSink final : public ReadingSink {
public:
    void fullNameRead(const GbkString&) override {}
    void verdictRead(Grid, const GbkString&) override {}
    void readingsRead(const GbkString&, const FiveReadings&) override {}
    void scoreRead(std::int32_t) override {}
};

} // namespace

TNameReading readName(const GbkString& surname, const GbkString& givenName, LookupQuery& query,
                      ReadingSink& sink, GridRules rules) {
    const ResultCloser closer(query);
    TNameReading result;
    result.grids = lookUpGrids(surname, givenName, query, rules);

    result.fullName = surname + givenName;
    sink.fullNameRead(result.fullName);

    for (const Grid grid : kGridOrder) {
        result.readings[gridIndex(grid)] = lookUpNumber(grid, result.grids[grid], query, sink);
    }

    const auto& readings = result.readings;
    result.sancaiKey = trimControls(readings[gridIndex(Grid::Heaven)].wuxing +
                                    readings[gridIndex(Grid::Person)].wuxing +
                                    readings[gridIndex(Grid::Earth)].wuxing);
    query.findCombination(result.sancaiKey);
    query.field("JX"); // read like every other field, so a table without it fails here
    result.sancaiScore = toInteger(query.field("FS"));

    sink.readingsRead(result.fullName, readings);

    result.score =
        weightedScore({readings[gridIndex(Grid::Heaven)].FS, readings[gridIndex(Grid::Person)].FS,
                       readings[gridIndex(Grid::Earth)].FS, readings[gridIndex(Grid::Outer)].FS,
                       readings[gridIndex(Grid::Total)].FS, result.sancaiScore});
    sink.scoreRead(result.score);
    return result; // the closer closes the result here
}

TNameReading readName(const GbkString& surname, const GbkString& givenName, LookupQuery& query,
                      GridRules rules) {
    NoSink sink;
    return readName(surname, givenName, query, sink, rules);
}

} // namespace wuge
