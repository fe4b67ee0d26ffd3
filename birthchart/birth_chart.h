#pragma once

#include "civil_time.h"
#include "solar_terms.h"
#include "stems_branches.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wuge {

enum class DayChange {
    lateRatHour, // the day changes at 23:00, the start of the 子 hour (子初换日): the default
    midnight,
};

// A birth as the parents give it.
struct BirthInput {
    int year = 0;
    int month = 0;
    int day = 0;
    std::optional<int> hour; // with `minute`; absent when the hour is not known
    int minute = 0;
    std::optional<double> longitude; // degrees east, for true solar time
    DayChange dayChange = DayChange::lateRatHour;
    bool clockIsStandard = false; // the time is standard time already, summer time or not
};

// Reads YYYY-MM-DD or YYYY-MM-DDTHH:MM (a space instead of the T too); throws BirthInputError.
BirthInput parseBirth(std::string_view text);
// Reads degrees east, −180 … 180 (west negative); throws BirthInputError.
double parseLongitude(std::string_view text);

enum class Strength { strong, weak };

struct BirthChart {
    BirthInput input;
    CivilMinute clockTime;    // as given (noon when the hour is not known)
    CivilMinute standardTime; // UTC+8, the chart's clock
    bool summerTime = false;
    std::optional<CivilMinute> solarTime; // with a longitude
    Pillar year;
    Pillar month;
    Pillar day;
    std::optional<Pillar> hour;
    SolarTerm monthTerm; // the 节 that began the birth's month
    SolarTerm nextTerm;  // the next 节
    // When the hour is not known and a 节 falls on the birth's day, the chart is taken at noon
    // and the other side of that term may differ.
    std::optional<SolarTerm> termOnBirthDay;
    Pillar otherSideYear; // with termOnBirthDay: the year and month on the term's other side
    Pillar otherSideMonth;

    // The stems and branches counted one each (without hidden stems), and weighted with the
    // branches spread over their hidden stems.
    std::array<int, kElementCount> visibleCounts{};
    std::array<double, kElementCount> weightedCounts{};
    int dayMaster = 0; // the day stem
    Strength strength = Strength::weak;
    double support = 0; // the share of the points that supports the day master, 0 … 1
    std::vector<Element> favourable; // the first is the most wanted
};

// Throws BirthInputError for a birth that gives no chart (outside 1900–2100, a time the clock
// skipped or showed twice, a longitude out of range).
BirthChart makeBirthChart(const BirthInput& input);

} // namespace wuge
