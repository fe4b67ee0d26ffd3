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
}

TEST(FiveGrids, IndexFollowsTheGridOrder) {
    const TFiveGrids grids{1, 2, 3, 4, 5};
    std::int32_t expected = 1;
    for (const wuge::Grid grid : wuge::kGridOrder) {
        EXPECT_EQ(grids[grid], expected++);
    }
}

} // namespace
