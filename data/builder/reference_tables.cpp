#include "reference_tables.h"

#include "grid_number_range.h"
#include "reading/gbk_text.h"
#include "tsv_source.h"

#include <algorithm>
#include <map>

namespace wuge {

namespace {

constexpr std::int64_t kHighestScore = 100;

// Every key of a table once: a second row would never be read by the lookups.
class KeyRegister {
public:
    void add(const TsvRow& row, const std::string& key) {
        const auto [found, added] = lines_.emplace(key, row.line);
        if (!added) {
            row.fail("key '" + utf8ToGbk(key, Unconvertible::Replace) + "' already given on line " +
                     std::to_string(found->second));
        }
    }

private:
    std::map<std::string, int> lines_;
};

std::int64_t score(const TsvRow& row, std::size_t column) {
    const std::int64_t value = row.integer(column, "FS");
    if (value < 0 || value > kHighestScore) {
        row.fail("FS " + std::to_string(value) + " is outside 0 to 100");
    }
    return value;
}

std::vector<StrokeCount> loadStrokeCounts(const std::filesystem::path& file) {
    std::vector<StrokeCount> counts;
    KeyRegister keys;
    for (const TsvRow& row : readTsv(file, 2)) {
        const std::int64_t strokes = row.integer(1, "BH");
        // The lookups trim their keys, so a key with blanks at its ends could never be found.
        if (row.fields[0].empty() || trimControls(row.fields[0]) != row.fields[0]) {
            row.fail("CNword is empty or has blanks at its ends");
        }
        if (strokes <= 0) {
            row.fail("BH must be a positive number");
        }
        keys.add(row, row.fields[0]);
        counts.push_back({row.fields[0], strokes});
    }
    return counts;
}

// The 81 traditional readings, in order of their numbers.
std::vector<NumberReading> loadTraditionalReadings(const std::filesystem::path& file) {
    std::vector<NumberReading> readings;
    KeyRegister keys;
    const std::vector<TsvRow> rows = readTsv(file, 5);
    for (const TsvRow& row : rows) {
        const std::int64_t number = row.integer(0, "ID");
        if (number < 1 || number > kTraditionalNumberCount) {
            row.fail("ID " + std::to_string(number) + " is outside 1 to 81");
        }
        keys.add(row, std::to_string(number));
        readings.push_back({number, row.fields[1], score(row, 2), row.fields[3], row.fields[4]});
    }
    if (readings.size() != kTraditionalNumberCount) {
        failIn(file,
               "expected the numbers 1 to 81, found " + std::to_string(readings.size()) + " rows");
    }
    std::ranges::sort(readings, {}, &NumberReading::number);
    return readings;
}

std::vector<CombinationReading> loadCombinationReadings(const std::filesystem::path& file) {
    std::vector<CombinationReading> readings;
    KeyRegister keys;
    // A fourth column, when there is one, says why the row reads as it does.
    for (const TsvRow& row : readTsv(file, 3, true)) {
        keys.add(row, row.fields[0]);
        readings.push_back({row.fields[0], row.fields[1], score(row, 2)});
    }
    return readings;
}

} // namespace

ReferenceTables loadReferenceTables(const std::filesystem::path& directory) {
    ReferenceTables tables;
    tables.strokeCounts = loadStrokeCounts(directory / "china.tsv");
    const std::int64_t largest =
        std::max<std::int64_t>(largestGridNumber(tables.strokeCounts), kTraditionalNumberCount);
    tables.numberReadings = readingsUpTo(loadTraditionalReadings(directory / "81shu.tsv"), largest);
    tables.combinationReadings = loadCombinationReadings(directory / "sancai.tsv");
    return tables;
}

} // namespace wuge
