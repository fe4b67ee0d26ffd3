#include "birth_chart.h"

#include "birth_input_error.h"
#include "chart_elements.h"
#include "chart_text.h"
#include "china_clock.h"
#include "solar_time.h"

#include <string>

namespace wuge {

namespace {

constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2100;

// `count` ASCII digits at `at`, or nothing.
std::optional<int> digitsAt(std::string_view text, std::size_t at, std::size_t count) {
    if (text.size() < at + count) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

int monthBranchOf(const SolarTerm& term) {
    return (term.term / 2 + 1) % 12; // 小寒 begins the 丑 month, 立春 the 寅 month …
}

Pillar yearPillarOf(const CivilMinute& standardTime) {
    return sexagenaryPillar(lastSpringStartAtOrBefore(standardTime).start.year - 4); // 1984 甲子
}

Pillar monthPillarOf(const Pillar& year, const SolarTerm& term) {
    const int branch = monthBranchOf(term);
    const int fromTiger = (branch + 10) % 12; // months counted from the 寅 month
    // The 寅 month of a 甲 or 己 year is 丙寅, of an 乙 or 庚 year 戊寅, and so on.
    return {((year.stem % 5) * 2 + 2 + fromTiger) % 10, branch};
}

Pillar dayPillarOf(int year, int month, int day) {
    return sexagenaryPillar(julianDayNumber(year, month, day) + 49); // 1949-10-01 甲子
}

} // namespace

BirthInput parseBirth(std::string_view text) {
    const std::optional<int> year = digitsAt(text, 0, 4);
    const std::optional<int> month = digitsAt(text, 5, 2);
    const std::optional<int> day = digitsAt(text, 8, 2);
    const bool withTime = text.size() == 16 && (text[10] == 'T' || text[10] == ' ') &&
                          text[13] == ':' && digitsAt(text, 11, 2) && digitsAt(text, 14, 2);
    if (!year || !month || !day || text[4] != '-' || text[7] != '-' ||
        (text.size() != 10 && !withTime)) {
        throw BirthInputError(
            "出生时间应写作 YYYY-MM-DD 或 YYYY-MM-DDTHH:MM（如 1988-07-01T09:30）");
    }
    BirthInput input;
    input.year = *year;
    input.month = *month;
    input.day = *day;
    const std::string date(text.substr(0, 10));
    if (input.month < 1 || input.month > 12 || input.day < 1 ||
        input.day > daysInMonth(input.year, input.month)) {
        throw BirthInputError(date + " 这一天不存在");
    }
    if (input.year < kFirstYear || input.year > kLastYear) {
        throw BirthInputError("出生日期须在 1900 至 2100 年之间，" + date + " 不在其中");
    }
    if (withTime) {
        const int hour = *digitsAt(text, 11, 2);
        const int minute = *digitsAt(text, 14, 2);
        if (hour > 23 || minute > 59) {
            throw BirthInputError(padded(hour, 2) + ":" + padded(minute, 2) +
                                  " 不是一天中的时刻：时为 00 至 23，分为 00 至 59");
        }
        input.hour = hour;
        input.minute = minute;
    }
    return input;
}

// Plain decimal degrees, an optional sign, digits and an optional fraction: read by hand, since
// the reading must not depend on the locale and the web build's library has no from_chars for it.
double parseLongitude(std::string_view text) {
    std::size_t at = text.starts_with('-') || text.starts_with('+') ? 1 : 0;
    double value = 0;
    double scale = 1;
    bool digits = false;
    bool fraction = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '.' && !fraction) {
            fraction = true;
        } else if (c >= '0' && c <= '9' && value <= 1000) {
            digits = true;
            if (fraction) {
                scale /= 10;
                value += (c - '0') * scale;
            } else {
                value = value * 10 + (c - '0');
            }
        } else {
            digits = false;
            break;
        }
    }
    if (text.starts_with('-')) {
        value = -value;
    }
    if (!digits || value < -180.0 || value > 180.0) {
        throw BirthInputError("经度须是 -180 至 180 之间的度数（东经为正，西经为负，如 116.4）");
    }
    return value;
}

BirthChart makeBirthChart(const BirthInput& input) {
    if (input.year < kFirstYear || input.year > kLastYear || input.month < 1 || input.month > 12 ||
        input.day < 1 || input.day > daysInMonth(input.year, input.month)) {
        throw BirthInputError("出生日期须是 1900 至 2100 年间存在的一天");
    }
    if (input.longitude && !(*input.longitude >= -180.0 && *input.longitude <= 180.0)) {
        throw BirthInputError("经度须在 -180 至 180 度之间");
    }
    BirthChart chart;
    chart.input = input;
    // Without an hour the chart is taken at noon, when a day's pillars are surest.
    chart.clockTime = {input.year, input.month, input.day, input.hour.value_or(12),
                       input.hour ? input.minute : 0};
    chart.standardTime = chart.clockTime;
    if (input.hour && !input.clockIsStandard) {
        const ChinaClockReading reading = standardTimeOfChinaClock(chart.clockTime);
        chart.standardTime = reading.standard;
        chart.summerTime = reading.summerTime;
    }
    // The day and the hour follow the Sun where the child was born; the year and the month follow
    // the instant, the same everywhere.
    CivilMinute local = chart.standardTime;
    if (input.hour && input.longitude) {
        chart.solarTime = trueSolarTime(chart.standardTime, *input.longitude);
        local = *chart.solarTime;
    }
    chart.year = yearPillarOf(chart.standardTime);
    chart.monthTerm = lastMonthTermAtOrBefore(chart.standardTime);
    chart.nextTerm = nextMonthTermAfter(chart.standardTime);
    chart.month = monthPillarOf(chart.year, chart.monthTerm);

    const CivilMinute nextDay = civilMinuteOf(minutesOf(local) + std::int64_t{24} * 60);
    const bool lateRat = input.hour && local.hour == 23;
    const bool dayChanged = lateRat && input.dayChange == DayChange::lateRatHour;
    chart.day = dayChanged ? dayPillarOf(nextDay.year, nextDay.month, nextDay.day)
                           : dayPillarOf(local.year, local.month, local.day);
    if (input.hour) {
        // The hours run through the sixty-cycle without a break: the 子 hour that starts at 23:00
        // takes its stem from the next day whichever way the day changes.
        const Pillar stemDay =
            lateRat ? dayPillarOf(nextDay.year, nextDay.month, nextDay.day) : chart.day;
        const int branch = ((local.hour + 1) / 2) % 12;
        chart.hour = Pillar{(stemDay.stem * 2 + branch) % 10, branch};
    } else {
        const SolarTerm lastOfDay =
            lastMonthTermAtOrBefore({input.year, input.month, input.day, 23, 59});
        if (lastOfDay.start.year == input.year && lastOfDay.start.month == input.month &&
            lastOfDay.start.day == input.day) {
            chart.termOnBirthDay = lastOfDay;
            // Noon is on one side of the term; the other side starts at the term's minute or
            // ends the minute before it.
            const std::int64_t term = minutesOf(lastOfDay.start);
            const CivilMinute other =
                civilMinuteOf(term > minutesOf(chart.standardTime) ? term : term - 1);
            chart.otherSideYear = yearPillarOf(other);
            chart.otherSideMonth =
                monthPillarOf(chart.otherSideYear, lastMonthTermAtOrBefore(other));
        }
    }

    const PillarSet pillars{chart.year, chart.month, chart.day, chart.hour};
    chart.visibleCounts = visibleElementCounts(pillars);
    chart.weightedCounts = weightedElementCounts(pillars);
    chart.dayMaster = chart.day.stem;
    const DayMasterJudgement judgement = judgeDayMaster(pillars);
    chart.strength = judgement.strong ? Strength::strong : Strength::weak;
    chart.support = judgement.support;
    chart.favourable = judgement.favourable;
    return chart;
}

} // namespace wuge
