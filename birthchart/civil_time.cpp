#include "civil_time.h"

namespace wuge {

namespace {

constexpr std::int64_t kMinutesPerDay = std::int64_t{24} * 60;
// The Julian day number of 1970-01-01.
constexpr std::int64_t kJulianDayOfEpoch = 2440588;

std::int64_t floorDivide(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return quotient * divisor > value ? quotient - 1 : quotient;
}

} // namespace

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year)) {
        return 29;
    }
    return kDays[month - 1];
}

// The count of days in eras of 400 years, after Howard Hinnant's public-domain algorithm.
std::int64_t daysFromCivil(int year, int month, int day) {
    const std::int64_t y = month <= 2 ? year - 1 : year;
    const std::int64_t era = floorDivide(y, 400);
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;
    const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

std::int64_t julianDayNumber(int year, int month, int day) {
    return daysFromCivil(year, month, day) + kJulianDayOfEpoch;
}

std::int64_t minutesOf(const CivilMinute& time) {
    return daysFromCivil(time.year, time.month, time.day) * kMinutesPerDay +
           std::int64_t{time.hour} * 60 + time.minute;
}

CivilMinute civilMinuteOf(std::int64_t minutes) {
    const std::int64_t days = floorDivide(minutes, kMinutesPerDay);
    const std::int64_t minuteOfDay = minutes - days * kMinutesPerDay;
    const std::int64_t shifted = days + 719468;
    const std::int64_t era = floorDivide(shifted, 146097);
    const std::int64_t dayOfEra = shifted - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const std::int64_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), static_cast<int>(month),
            static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1),
            static_cast<int>(minuteOfDay / 60), static_cast<int>(minuteOfDay % 60)};
}

} // namespace wuge
