#include "birthchart/birth_input_error.h"
#include "birthchart/chart_text.h"
#include "birthchart/china_clock.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

using wuge::CivilMinute;

TEST(ChinaClock, SkippedAndRepeatedHoursAreRefused) {
    const CivilMinute refused[] = {
        {1988, 4, 17, 2, 0},   {1988, 4, 17, 2, 59},  // forward at 02:00
        {1988, 9, 11, 1, 0},   {1988, 9, 11, 1, 59},  // back at 02:00 summer time
        {1919, 4, 13, 0, 30},  {1919, 9, 30, 23, 30}, // forward and back at midnight
        {1949, 5, 27, 23, 10},
    };
    for (const CivilMinute& clock : refused) {
        EXPECT_THROW(wuge::standardTimeOfChinaClock(clock), wuge::BirthInputError)
            << wuge::minuteText(clock);
    }
    const struct {
        const char* standard;
        CivilMinute clock;
        bool summer;
    } taken[] = {
        {"1988-04-17 01:59", {1988, 4, 17, 1, 59}, false},
        {"1988-04-17 02:00", {1988, 4, 17, 3, 0}, true},
        {"1988-09-10 23:59", {1988, 9, 11, 0, 59}, true},
        {"1988-09-11 02:00", {1988, 9, 11, 2, 0}, false},
        {"1943-12-31 23:30", {1944, 1, 1, 0, 30}, true},
        {"1950-07-01 12:00", {1950, 7, 1, 12, 0}, false},
    };
    for (const auto& c : taken) {
        const wuge::ChinaClockReading reading = wuge::standardTimeOfChinaClock(c.clock);
        EXPECT_EQ(wuge::minuteText(reading.standard), c.standard);
        EXPECT_EQ(reading.summerTime, c.summer) << c.standard;
    }
}

// Our table against the tz database itself, where the system has it: every hour from 1901, when
// the zone's standard time begins, to 2100.
TEST(ChinaClock, AgreesWithTheTzDatabaseEveryHour) {
    if (!std::filesystem::exists("/usr/share/zoneinfo/Asia/Shanghai")) {
        GTEST_SKIP() << "no tz database";
    }
    setenv("TZ", "Asia/Shanghai", 1);
    tzset();
    const std::time_t first = -2177481600; // 1901-01-01 00:00 UTC
    const std::time_t last = 4133980800;   // 2101-01-01 00:00 UTC
    int checked = 0;
    for (std::time_t utc = first; utc < last; utc += 1800) {
        std::tm wall{};
        localtime_r(&utc, &wall);
        const CivilMinute clock{wall.tm_year + 1900, wall.tm_mon + 1, wall.tm_mday, wall.tm_hour,
                                wall.tm_min};
        std::tm standardTm{};
        const std::time_t standardSeconds = utc + std::time_t{8} * 3600;
        gmtime_r(&standardSeconds, &standardTm);
        const std::string standard =
            wuge::minuteText({standardTm.tm_year + 1900, standardTm.tm_mon + 1, standardTm.tm_mday,
                              standardTm.tm_hour, standardTm.tm_min});
        try {
            const wuge::ChinaClockReading reading = wuge::standardTimeOfChinaClock(clock);
            ASSERT_EQ(wuge::minuteText(reading.standard), standard);
            ASSERT_EQ(reading.summerTime, wall.tm_isdst > 0) << standard;
            ++checked;
        } catch (const wuge::BirthInputError&) {
            // Only a reading the clock showed twice: the tz database has a second instant for it.
            std::tm again = wall;
            again.tm_isdst = wall.tm_isdst > 0 ? 0 : 1;
            const std::time_t other = mktime(&again);
            ASSERT_NE(other, utc) << standard;
            ASSERT_EQ(std::abs(other - utc), 3600) << standard;
        }
    }
    unsetenv("TZ");
    tzset();
    EXPECT_GT(checked, 3'000'000);
}

} // namespace
