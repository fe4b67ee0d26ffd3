#include "chart_elements.h"

#include <algorithm>
#include <cmath>

namespace wuge {

namespace {

constexpr double kMonthBranchPoints = 2.0;

std::size_t slot(Element element) {
    return static_cast<std::size_t>(element);
}

void addBranch(std::array<double, kElementCount>& points, int branch, double weight) {
    const HiddenStems& hidden = hiddenStemsOf(branch);
    for (int i = 0; i < hidden.count; ++i) {
        const HiddenStem& stem = hidden.stems[static_cast<std::size_t>(i)];
        points[slot(stemElement(stem.stem))] += stem.share * weight;
    }
}

std::vector<Pillar> presentPillars(const PillarSet& pillars) {
    std::vector<Pillar> all = {pillars.year, pillars.month, pillars.day};
    if (pillars.hour) {
        all.push_back(*pillars.hour);
    }
    return all;
}

// The `wanted` elements ordered by how little of each the chart holds, the earlier first on a tie.
std::vector<Element> leastHeld(std::vector<Element> wanted,
                               const std::array<double, kElementCount>& held) {
    // Compared in hundredths, so that sums of shares that differ by rounding alone tie.
    const auto hundredths = [&held](Element element) {
        return std::lround(held[slot(element)] * 100);
    };
    std::ranges::stable_sort(
        wanted, [&hundredths](Element a, Element b) { return hundredths(a) < hundredths(b); });
    return wanted;
}

} // namespace

std::array<int, kElementCount> visibleElementCounts(const PillarSet& pillars) {
    std::array<int, kElementCount> counts{};
    for (const Pillar& pillar : presentPillars(pillars)) {
        ++counts[slot(stemElement(pillar.stem))];
        ++counts[slot(branchElement(pillar.branch))];
    }
    return counts;
}

std::array<double, kElementCount> weightedElementCounts(const PillarSet& pillars) {
    std::array<double, kElementCount> counts{};
    for (const Pillar& pillar : presentPillars(pillars)) {
        counts[slot(stemElement(pillar.stem))] += 1.0;
        addBranch(counts, pillar.branch, 1.0);
    }
    return counts;
}

DayMasterJudgement judgeDayMaster(const PillarSet& pillars) {
    std::array<double, kElementCount> points{};
    points[slot(stemElement(pillars.year.stem))] += 1.0;
    points[slot(stemElement(pillars.month.stem))] += 1.0;
    addBranch(points, pillars.year.branch, 1.0);
    addBranch(points, pillars.month.branch, kMonthBranchPoints);
    addBranch(points, pillars.day.branch, 1.0);
    if (pillars.hour) {
        points[slot(stemElement(pillars.hour->stem))] += 1.0;
        addBranch(points, pillars.hour->branch, 1.0);
    }
    const Element self = stemElement(pillars.day.stem);
    const Element resource = static_cast<Element>((static_cast<int>(self) + 4) % kElementCount);
    const Element output = generatedBy(self);
    const Element wealth = controlledBy(self);
    const Element officer = static_cast<Element>((static_cast<int>(self) + 3) % kElementCount);
    double total = 0;
    for (const double value : points) {
        total += value;
    }
    DayMasterJudgement judgement;
    judgement.support = (points[slot(self)] + points[slot(resource)]) / total;
    judgement.strong = judgement.support >= 0.5 - 1e-9;
    const std::array<double, kElementCount> held = weightedElementCounts(pillars);
    if (judgement.strong) {
        judgement.favourable = leastHeld({output, wealth, officer}, held);
        judgement.favourable.pop_back();
    } else {
        judgement.favourable = leastHeld({resource, self}, held);
    }
    return judgement;
}

} // namespace wuge
