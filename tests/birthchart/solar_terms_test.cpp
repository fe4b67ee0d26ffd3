#include "birthchart/chart_text.h"
#include "birthchart/solar_term_table.h"
#include "birthchart/solar_terms.h"
#include "birthchart/solar_time.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using wuge::CivilMinute;

TEST(SolarTerms, TheTableRunsInOrderTwentyFourAYear) {
    std::int64_t previous = 0;
    for (std::size_t i = 0; i < wuge::kSolarTermCount; ++i) {
        const wuge::SolarTermInstant& t = wuge::kSolarTerms[i];
        EXPECT_EQ(t.year, wuge::kSolarTermFirstYear + static_cast<int>(i / 24)) << i;
        EXPECT_EQ(t.term, static_cast<int>(i % 24)) << i;
        const std::int64_t minutes = wuge::minutesOf({t.year, t.month, t.day, t.hour, t.minute});
        // Terms are 14 to 16 days apart.
        if (i > 0) {
            EXPECT_GT(minutes - previous, 14 * 1440) << i;
            EXPECT_LT(minutes - previous, 16 * 1440 + 720) << i;
        }
        previous = minutes;
    }
}

// Instants published in Beijing time; the table agrees with each within a minute.
TEST(SolarTerms, AgreeWithPublishedInstants) {
    const struct {
        CivilMinute published;
        int term;
    } cases[] = {
        {{2024, 2, 4, 16, 27}, 2}, {{2025, 2, 3, 22, 10}, 2}, {{2023, 2, 19, 6, 34}, 3},
        {{2023, 4, 5, 9, 13}, 6},  {{2023, 9, 8, 5, 27}, 16}, {{2023, 10, 8, 21, 16}, 18},
        {{2000, 2, 4, 20, 40}, 2}, {{1988, 2, 4, 22, 43}, 2}, {{1984, 2, 4, 23, 19}, 2},
    };
    for (const auto& c : cases) {
        // Find the table's own instant of the term that year.
        const std::size_t index =
            static_cast<std::size_t>(c.published.year - wuge::kSolarTermFirstYear) * 24 +
            static_cast<std::size_t>(c.term);
        const wuge::SolarTermInstant& t = wuge::kSolarTerms[index];
        const std::int64_t ours =
            wuge::minutesOf({t.year, t.month, t.day, t.hour, t.minute}) * 60 + t.second;
        const std::int64_t published = wuge::minutesOf(c.published) * 60;
        EXPECT_LE(std::llabs(ours - published), 60) << wuge::minuteText(c.published);
    }
}

TEST(SolarTime, EquationOfTimeAsMeeusWorksIt) {
    // Meeus, example 28.b: 1992 October 13, 0h: 13 min 42.7 s (the low-accuracy series gives
    // within a few seconds of it).
    EXPECT_NEAR(wuge::equationOfTimeMinutes({1992, 10, 13, 8, 0}), 13.71, 0.05);
    // Near its extremes: about −14.2 min in mid-February, +16.4 min in early November.
    EXPECT_NEAR(wuge::equationOfTimeMinutes({2024, 2, 11, 20, 0}), -14.2, 0.2);
    EXPECT_NEAR(wuge::equationOfTimeMinutes({2024, 11, 3, 20, 0}), 16.4, 0.2);
    // At 120° E true solar time is standard time plus the equation.
    EXPECT_EQ(wuge::minuteText(wuge::trueSolarTime({2024, 11, 3, 12, 0}, 120.0)),
              "2024-11-03 12:16");
}

} // namespace
