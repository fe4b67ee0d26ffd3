#include "reading/five_grids.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using wuge::TFiveGrids;

TEST(FiveGrids, OneCharacterGivenName) {
    EXPECT_EQ(wuge::gridsForOneCharacter(7, 10), (TFiveGrids{8, 17, 11, 1, 17}));
}

TEST(FiveGrids, TwoPartGivenNameHasNoPlusOneInTheOuterGrid) {
    EXPECT_EQ(wuge::gridsForTwoParts(7, 10, 8), (TFiveGrids{8, 17, 18, 8, 25}));
    EXPECT_EQ(wuge::gridsForTwoParts(7, 10, 0), (TFiveGrids{8, 17, 10, 0, 17}));
}

TEST(FiveGrids, SumsWrapAroundInsteadOfOverflowing) {
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(wuge::gridsForOneCharacter(max, 1), (TFiveGrids{min, min, 2, 1, min}));
    EXPECT_EQ(wuge::gridsForTwoParts(max, max, max).total, max - 2);
    EXPECT_EQ(wuge::gridsForTwoParts(min, -1, 5).outer, 5);
    EXPECT_EQ(wuge::gridsByStandardRules({max, max}, {max, {}}).heaven, -2);
}

// Every name form under the standard rules, with the published examples 张伟 (11, 11) and
// 司马光 (5, 10, 6).
TEST(FiveGrids, StandardRulesForEachNameForm) {
    using Counts = wuge::CharacterCounts;
    const struct {
        Counts surname;
        Counts given;
        TFiveGrids grids;
    } cases[] = {
        {{7, {}}, {10, {}}, {8, 17, 11, 2, 17}}, {{11, {}}, {11, {}}, {12, 22, 12, 2, 22}},
        {{7, {}}, {10, 8}, {8, 17, 18, 9, 25}},  {{5, 10}, {6, {}}, {15, 16, 7, 6, 21}},
        {{5, 10}, {6, 8}, {15, 16, 14, 13, 29}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wuge::gridsByStandardRules(c.surname, c.given), c.grids)
            << c.surname.first << " " << c.given.first;
    }
}

TEST(FiveGrids, IndexFollowsTheGridOrder) {
    const TFiveGrids grids{1, 2, 3, 4, 5};
    std::int32_t expected = 1;
    for (const wuge::Grid grid : wuge::kGridOrder) {
        EXPECT_EQ(grids[grid], expected++);
    }
}

} // namespace
