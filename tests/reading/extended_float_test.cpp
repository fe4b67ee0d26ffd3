#include "reading/extended_float.h"
#include "reading/weighted_score.h"

#include <gtest/gtest.h>

TEST(Placeholder, Builds) { EXPECT_EQ(wuge::weightedScore({50, 0, 0, 0, 0, 0}), 4); }
