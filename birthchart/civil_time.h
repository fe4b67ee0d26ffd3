#pragma once

#include <compare>
#include <cstdint>

namespace wuge {

// A wall-clock reading to the minute, in whatever clock the caller says.
struct CivilMinute {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;

    friend auto operator<=>(const CivilMinute&, const CivilMinute&) = default;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t daysFromCivil(int year, int month, int day);
// The Julian day number (the day that starts at noon UT of this date).
std::int64_t julianDayNumber(int year, int month, int day);

// Minutes since 1970-01-01 00:00 of the same clock, and back.
std::int64_t minutesOf(const CivilMinute& time);
CivilMinute civilMinuteOf(std::int64_t minutes);

} // namespace wuge
