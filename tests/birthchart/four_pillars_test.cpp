#include "birthchart/birth_chart.h"
#include "birthchart/chart_text.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using wuge::BirthChart;
using wuge::BirthInput;
using wuge::DayChange;

std::string pillarText(const wuge::Pillar& pillar) {
    return std::string(wuge::stemName(pillar.stem)) + std::string(wuge::branchName(pillar.branch));
}

std::string pillarsOf(const BirthChart& chart) {
    return pillarText(chart.year) + " " + pillarText(chart.month) + " " + pillarText(chart.day) +
           " " + (chart.hour ? pillarText(*chart.hour) : "--");
}

std::string pillarsOf(const char* born, DayChange dayChange = DayChange::lateRatHour) {
    BirthInput input = wuge::parseBirth(born);
    input.dayChange = dayChange;
    return pillarsOf(wuge::makeBirthChart(input));
}

// Published instants (Beijing time, to the minute) that the boundaries are taken at: 立春 2024
// 02-04 16:27, 立春 2025 02-03 22:10, 惊蛰 2024 03-05 10:23, 立春 1984 02-04 23:19, 大雪 1999
// 12-07 21:48. Day pillars: 1949-10-01 is 甲子, 2000-01-01 戊午, 1900-01-01 甲戌, 2024-02-04
// 戊戌; the other days are counted from these by hand.
TEST(FourPillars, AcrossTheBoundariesOfYearMonthDayAndHour) {
    const struct {
        const char* born;
        const char* pillars;
    } cases[] = {
        {"2000-01-01T12:00", "己卯 丙子 戊午 戊午"}, // the hour's stem from 戊: 壬子 … 戊午
        {"1949-10-01T15:00", "己丑 癸酉 甲子 壬申"},
        // 立春 2024 at 16:27: the year and the month change together.
        {"2024-02-04T16:26", "癸卯 乙丑 戊戌 庚申"},
        {"2024-02-04T16:27", "甲辰 丙寅 戊戌 庚申"},
        // 立春 2025 at 22:10 (22:10:13 published, 22:10:30 in our table): a minute either side.
        {"2025-02-03T22:09", "甲辰 丁丑 癸卯 癸亥"},
        {"2025-02-03T22:11", "乙巳 戊寅 癸卯 癸亥"},
        // 惊蛰 2024 at 10:23 (10:22:29 in our table): the month alone changes.
        {"2024-03-05T10:21", "甲辰 丙寅 戊辰 丁巳"},
        {"2024-03-05T10:24", "甲辰 丁卯 戊辰 丁巳"},
        // 立春 1984 at 23:19, within the 子 hour that already belongs to the next day.
        {"1984-02-04T23:18", "癸亥 乙丑 己巳 甲子"},
        {"1984-02-04T23:19", "甲子 丙寅 己巳 甲子"},
        {"1999-12-07T21:47", "己卯 乙亥 癸巳 癸亥"},
        {"1999-12-07T21:49", "己卯 丙子 癸巳 癸亥"},
        // The day changes at 23:00; the 子 hour's stem comes from the new day.
        {"2000-01-01T22:59", "己卯 丙子 戊午 癸亥"},
        {"2000-01-01T23:00", "己卯 丙子 己未 甲子"},
        {"2000-01-02T00:59", "己卯 丙子 己未 甲子"},
        {"2000-01-02T01:00", "己卯 丙子 己未 乙丑"},
        // Leap days, and the ends of the range.
        {"2000-02-29T08:00", "庚辰 戊寅 丁巳 甲辰"},
        {"2024-02-29T08:00", "甲辰 丙寅 癸亥 丙辰"},
        {"1900-01-01T00:00", "己亥 丙子 甲戌 甲子"},
        {"2100-12-31T23:59", "庚申 戊子 戊申 壬子"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pillarsOf(c.born), c.pillars) << c.born;
    }
}

TEST(FourPillars, MidnightDayChangeKeepsTheDayUntilZeroHours) {
    EXPECT_EQ(pillarsOf("2000-01-01T23:00", DayChange::midnight), "己卯 丙子 戊午 甲子");
    EXPECT_EQ(pillarsOf("2000-01-01T22:59", DayChange::midnight), "己卯 丙子 戊午 癸亥");
    EXPECT_EQ(pillarsOf("2000-01-02T00:00", DayChange::midnight), "己卯 丙子 己未 甲子");
}

TEST(FourPillars, SummerTimeOf1988IsTakenAnHourEarlier) {
    // 01:30 on a summer night is 00:30 standard time: the 子 hour of the same day.
    const BirthChart night = wuge::makeBirthChart(wuge::parseBirth("1988-07-02T01:30"));
    EXPECT_TRUE(night.summerTime);
    EXPECT_EQ(wuge::minuteText(night.standardTime), "1988-07-02 00:30");
    EXPECT_EQ(pillarsOf(night), "戊辰 戊午 戊午 壬子");
    EXPECT_EQ(pillarsOf("1988-07-01T10:00"), "戊辰 戊午 丁巳 乙巳");
    // Given as standard time, the same reading is the 丑 hour.
    BirthInput standard = wuge::parseBirth("1988-07-02T01:30");
    standard.clockIsStandard = true;
    EXPECT_EQ(pillarsOf(wuge::makeBirthChart(standard)), "戊辰 戊午 戊午 癸丑");
    EXPECT_FALSE(wuge::birthChartNotes(night).empty());
}

TEST(FourPillars, AnUnknownHourGivesThreePillarsAndNamesATermThatDay) {
    const BirthChart plain = wuge::makeBirthChart(wuge::parseBirth("2000-01-01"));
    EXPECT_EQ(pillarsOf(plain), "己卯 丙子 戊午 --");
    EXPECT_FALSE(plain.termOnBirthDay);
    // 立春 2024 at 16:27: taken at noon, before it, and the chart says so.
    const BirthChart springDay = wuge::makeBirthChart(wuge::parseBirth("2024-02-04"));
    EXPECT_EQ(pillarsOf(springDay), "癸卯 乙丑 戊戌 --");
    ASSERT_TRUE(springDay.termOnBirthDay);
    EXPECT_EQ(wuge::solarTermName(springDay.termOnBirthDay->term), "立春");
    EXPECT_EQ(pillarText(springDay.otherSideYear) + pillarText(springDay.otherSideMonth),
              "甲辰丙寅");
    // 惊蛰 2024 at 10:23, before noon: a birth before it is in the 丙寅 month.
    const BirthChart insectsDay = wuge::makeBirthChart(wuge::parseBirth("2024-03-05"));
    EXPECT_EQ(pillarsOf(insectsDay), "甲辰 丁卯 戊辰 --");
    EXPECT_EQ(pillarText(insectsDay.otherSideYear) + pillarText(insectsDay.otherSideMonth),
              "甲辰丙寅");
}

TEST(FourPillars, TrueSolarTimeMovesTheHourInTheWest) {
    // Ürümqi, 87.6° E: noon on the clock is about 09:47 by the Sun, the 巳 hour.
    BirthInput input = wuge::parseBirth("2000-01-01T12:00");
    input.longitude = 87.6;
    const BirthChart chart = wuge::makeBirthChart(input);
    ASSERT_TRUE(chart.solarTime);
    EXPECT_EQ(wuge::minuteText(*chart.solarTime), "2000-01-01 09:47");
    EXPECT_EQ(pillarsOf(chart), "己卯 丙子 戊午 丁巳");
}

} // namespace
