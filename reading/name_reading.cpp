#include "name_reading.h"

#include "cell_rules.h"
#include "lookup_query.h"
#include "weighted_score.h"

#include <string>

namespace wuge {

namespace {

// A one-character name is exactly one double-byte character.
constexpr std::size_t kOneCharacterBytes = 2;

// A key's stroke count as the stroke table has it, not yet checked: the number, when the
// table stores it as one, else its text.
struct StrokesCell {
    GbkString key;
    std::optional<std::int32_t> number;
    GbkString text;

    std::int32_t count() const {
        if (number && isStrokeCount(*number)) {
            return *number;
        }
        return strokeCountOf(key, number ? std::to_string(*number) : text);
    }
};

StrokesCell strokesCell(LookupQuery& query, std::string_view key) {
    StrokesCell cell{trimControls(key), std::nullopt, {}};
    query.findStrokes(cell.key);
    cell.number = query.numberField("BH");
    if (!cell.number) {
        cell.text = query.field("BH");
    }
    return cell;
}

// The current row's score, checked as 起名 checks it.
std::int32_t scoreField(LookupQuery& query, std::string_view table, std::string_view key) {
    if (const auto number = query.numberField("FS"); number && isScore(*number)) {
        return *number;
    }
    return scoreOf(table, key, query.field("FS"));
}

// Bytes [first, first + 2) of a name, shorter or empty where the name is shorter.
std::string_view namePart(std::string_view name, std::size_t first) {
    return first < name.size() ? name.substr(first, kOneCharacterBytes) : std::string_view{};
}

// The counts of a name as typed: one character when it is exactly two bytes, else the parts of
// bytes 1-2 and 3-4 (the rest is ignored). Both parts are looked up before either is converted.
CharacterCounts lookUpCharacters(const GbkString& name, LookupQuery& query) {
    if (name.size() == kOneCharacterBytes) {
        return {strokesCell(query, name).count(), std::nullopt};
    }
    const StrokesCell first = strokesCell(query, namePart(name, 0));
    const StrokesCell second = strokesCell(query, namePart(name, kOneCharacterBytes));
    // The first part converts first: when both fail, its failure is the one raised.
    const std::int32_t g1 = first.count();
    const std::int32_t g2 = second.count();
    return {g1, g2};
}

} // namespace

TFiveGrids gridsOfCounts(const CharacterCounts& surname, const CharacterCounts& givenName,
                         GridRules rules) {
    if (rules == GridRules::Standard) {
        return gridsByStandardRules(surname, givenName);
    }
    return givenName.second ? gridsForTwoParts(surname.first, givenName.first, *givenName.second)
                            : gridsForOneCharacter(surname.first, givenName.first);
}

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
    // Under the program's rules the whole surname is one key, never split.
    const CharacterCounts surnameCounts =
        rules == GridRules::Standard
            ? lookUpCharacters(surname, query)
            : CharacterCounts{strokesCell(query, surname).count(), std::nullopt};
    const CharacterCounts given = lookUpCharacters(givenName, query);
    return gridsOfCounts(surnameCounts, given, rules);
}

TNumberReading lookUpNumber(Grid grid, std::int32_t number, LookupQuery& query, ReadingSink& sink) {
    TNumberReading reading;
    query.findNumber(number);
    const NumberKey numberKey(number);
    const std::string_view key = numberKey.text();
    reading.JX = query.field("JX");
    // Checked as 起名 checks it: a verdict is shown, and a score weighed, as they are.
    requireVerdict(kNumberTableName, key, reading.JX);
    sink.verdictRead(grid, reading.JX);
    reading.FS = scoreField(query, kNumberTableName, key);
    reading.wuxing = query.field("wuxing");
    requireUsualLength(kNumberTableName, key, "wuxing", reading.wuxing);
    reading.content = query.field("content");
    requireUsualLength(kNumberTableName, key, "content", reading.content);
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
    // Read like every other field, so a table without it fails here, and checked alike.
    requireVerdict(kCombinationTableName, result.sancaiKey, query.field("JX"));
    result.sancaiScore = scoreField(query, kCombinationTableName, result.sancaiKey);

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
