#include "grid_number_range.h"

#include "reading/error.h"
#include "reading/gbk_text.h"

#include <algorithm>

namespace wuge {

namespace {

// A given name is cut into parts of two GBK bytes: one Chinese character or up to two letters.
constexpr std::size_t kGivenNamePartBytes = 2;

} // namespace

std::int64_t largestGridNumber(const std::vector<StrokeCount>& strokeCounts) {
    std::int64_t surname = 0;
    std::int64_t given = 0;
    for (const StrokeCount& row : strokeCounts) {
        surname = std::max(surname, row.strokes);
        if (utf8ToGbk(row.word).size() <= kGivenNamePartBytes) {
            given = std::max(given, row.strokes);
        }
    }
    if (surname == 0 || given == 0) {
        throw Error("the stroke table has no key that can stand for a given-name character");
    }
    const std::int64_t heaven = surname + 1;
    const std::int64_t person = surname + given;
    const std::int64_t earth = std::max(given + given, given + 1);
    const std::int64_t total = surname + given + given;
    return std::max({heaven, person, earth, total});
}

std::vector<NumberReading> readingsUpTo(const std::vector<NumberReading>& traditional,
                                        std::int64_t largest) {
    std::vector<NumberReading> readings;
    for (std::int64_t number = 1; number <= largest; ++number) {
        std::int64_t reduced = number;
        while (reduced > kTraditionalNumberCount) {
            reduced -= kTraditionalNumberCount - 1;
        }
        NumberReading reading = traditional.at(static_cast<std::size_t>(reduced - 1));
        reading.number = number;
        readings.push_back(std::move(reading));
    }
    return readings;
}

} // namespace wuge
