#include "reading/extended_float.h"
#include "reading/weighted_score.h"

#include <cfenv>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

using wuge::ScoreInputs;

struct RoundingCase {
    ScoreInputs scores;
    std::int32_t expected;
};

class WeightedScoreRounding : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(WeightedScoreRounding, MatchesExtendedArithmetic) {
    EXPECT_EQ(wuge::weightedScore(GetParam().scores), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WeightedScoreRounding,
    ::testing::Values(RoundingCase{{50, 0, 0, 0, 0, 0}, 4},  // 4.5 to the even 4
                      RoundingCase{{0, 25, 0, 0, 0, 0}, 6},  // 5.5 to 6
                      RoundingCase{{0, 75, 0, 0, 0, 0}, 16}, // 16.5 to 16
                      RoundingCase{{0, 5, 40, 0, 0, 0}, 7},  // the extended sum lies just below 7.5
                      RoundingCase{{150, 0, 0, 0, 0, 0}, 14}, // 13.5 to 14
                      RoundingCase{{100, 100, 100, 100, 100, 100}, 100},
                      RoundingCase{{50, 50, 50, 50, 50, 50}, 50},
                      RoundingCase{{34, 79, 3, 98, 67, 41}, 53},  // just below 53.5
                      RoundingCase{{28, 36, 91, 32, 67, 54}, 55}, // just above 54.5
                      RoundingCase{{0, 0, 0, 0, 0, 0}, 0}, RoundingCase{{-50, 0, 0, 0, 0, 0}, -4}));

// Compares with the processor's own 80-bit arithmetic where `long double` is that format.
long double x87Sum(const ScoreInputs& s) {
    volatile long double sum = 0.0L;
    sum = sum + static_cast<long double>(s.heaven) * 0.09L;
    sum = sum + static_cast<long double>(s.person) * 0.22L;
    sum = sum + static_cast<long double>(s.earth) * 0.16L;
    sum = sum + static_cast<long double>(s.outer) * 0.09L;
    sum = sum + static_cast<long double>(s.total) * 0.22L;
    sum = sum + static_cast<long double>(s.sancai) * 0.22L;
    return sum;
}

std::int32_t x87Score(const ScoreInputs& s) {
    const long long rounded = std::llrintl(x87Sum(s)); // default mode: nearest, ties to even
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(rounded));
}

TEST(WeightedScore, AgreesWithX87OverRandomInputs) {
    if constexpr (std::numeric_limits<long double>::digits != 64) {
        GTEST_SKIP() << "long double is not the 80-bit extended format here";
    }
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
    std::mt19937 random(20261215);
    std::uniform_int_distribution<std::int32_t> everyday(0, 100);
    std::uniform_int_distribution<std::int32_t> anyValue(std::numeric_limits<std::int32_t>::min(),
                                                         std::numeric_limits<std::int32_t>::max());
    const std::int32_t extremes[] = {std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max(), -1, 1, 0};
    std::uniform_int_distribution<std::size_t> pickExtreme(0, std::size(extremes) - 1);
    for (int round = 0; round < 300000; ++round) {
        auto draw = [&] {
            switch (round % 3) {
            case 0:
                return everyday(random);
            case 1:
                return anyValue(random);
            default:
                return extremes[pickExtreme(random)];
            }
        };
        const ScoreInputs s{draw(), draw(), draw(), draw(), draw(), draw()};
        ASSERT_EQ(wuge::weightedScore(s), x87Score(s))
            << s.heaven << ' ' << s.person << ' ' << s.earth << ' ' << s.outer << ' ' << s.total
            << ' ' << s.sancai;
    }
}

TEST(WeightedScore, WeightsAreTheNearestExtendedValues) {
    if constexpr (std::numeric_limits<long double>::digits != 64) {
        GTEST_SKIP() << "long double is not the 80-bit extended format here";
    }
    const long double nearest[] = {0.09L, 0.22L, 0.16L, 0.09L, 0.22L, 0.22L};
    for (std::size_t i = 0; i < std::size(nearest); ++i) {
        const wuge::ExtendedFloat& weight = wuge::scoreWeights()[i];
        EXPECT_EQ(std::ldexp(static_cast<long double>(weight.significand()), weight.exponent()),
                  nearest[i])
            << "weight " << i;
    }
}

} // namespace
