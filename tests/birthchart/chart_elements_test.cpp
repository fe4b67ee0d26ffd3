#include "birthchart/birth_chart.h"
#include "birthchart/chart_elements.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace {

using wuge::Element;

std::string elementsText(const std::vector<Element>& elements) {
    std::string text;
    for (const Element element : elements) {
        text += wuge::elementName(element);
    }
    return text;
}

TEST(ChartElements, StemsAndBranchesCountedOnceEach) {
    // 己卯 丙子 戊午 戊午: 己土 丙火 戊土 戊土, 卯木 子水 午火 午火.
    const wuge::BirthChart chart = wuge::makeBirthChart(wuge::parseBirth("2000-01-01T12:00"));
    EXPECT_EQ(chart.visibleCounts, (std::array<int, 5>{1, 3, 3, 0, 1}));
    // 午 spreads as 丁 0.7 and 己 0.3: fire 1 + 1.4, earth 3 + 0.6.
    const std::array<double, 5> weighted = {1.0, 2.4, 3.6, 0.0, 1.0};
    for (std::size_t i = 0; i < weighted.size(); ++i) {
        EXPECT_NEAR(chart.weightedCounts[i], weighted[i], 1e-9) << i;
    }
    // Without the hour, six characters.
    const wuge::BirthChart threePillars = wuge::makeBirthChart(wuge::parseBirth("2000-01-01"));
    EXPECT_EQ(threePillars.visibleCounts, (std::array<int, 5>{1, 2, 2, 0, 1}));
}

TEST(ChartElements, HiddenStemSharesMakeOneBranch) {
    for (int branch = 0; branch < 12; ++branch) {
        const wuge::HiddenStems& hidden = wuge::hiddenStemsOf(branch);
        double sum = 0;
        for (int i = 0; i < hidden.count; ++i) {
            sum += hidden.stems[static_cast<std::size_t>(i)].share;
        }
        EXPECT_NEAR(sum, 1.0, 1e-9) << branch;
        // The main qi is the branch's own element.
        EXPECT_EQ(wuge::stemElement(hidden.stems[0].stem), wuge::branchElement(branch)) << branch;
    }
}

// Worked by hand with the stated points (other stems 1, branches 1 spread over their hidden
// stems, the month's branch 2).
TEST(ChartElements, DayMasterStrengthAndFavourableElements) {
    const struct {
        const char* born;
        bool strong;
        double support;
        const char* favourable;
    } cases[] = {
        // 戊 in a 子 month, 己 丙 戊 beside it, 午 twice: earth 2.6 + fire 2.4 of 8. Strong: of
        // metal, water and wood it wants the least held, metal (0) and then water (1, before wood).
        {"2000-01-01T12:00", true, 5.0 / 8, "金水"},
        // 丁 in a 午 month of 戊辰, 巳 hour: fire 2.6 + wood 1.3 of 8. Weak: wood (1.3) first.
        {"1988-07-01T10:00", false, 3.9 / 8, "木火"},
        // 癸 in a 丑 month: water 1.4 + metal 0.2 … weak, metal held least.
        {"2025-02-03T22:09", false, 2.6 / 8, "金水"},
    };
    for (const auto& c : cases) {
        const wuge::BirthChart chart = wuge::makeBirthChart(wuge::parseBirth(c.born));
        EXPECT_EQ(chart.strength == wuge::Strength::strong, c.strong) << c.born;
        EXPECT_NEAR(chart.support, c.support, 1e-9) << c.born;
        EXPECT_EQ(elementsText(chart.favourable), c.favourable) << c.born;
    }
}

} // namespace
