#pragma once

#include "stems_branches.h"

#include <array>
#include <optional>
#include <vector>

namespace wuge {

// The pillars a chart's elements are read from; the hour may be unknown.
struct PillarSet {
    Pillar year;
    Pillar month;
    Pillar day;
    std::optional<Pillar> hour;
};

// Each stem and branch counted once by its own element.
std::array<int, kElementCount> visibleElementCounts(const PillarSet& pillars);
// Each stem counted once; each branch spread over its hidden stems by their shares.
std::array<double, kElementCount> weightedElementCounts(const PillarSet& pillars);

struct DayMasterJudgement {
    bool strong = false;
    double support = 0; // the supporting share of the points, 0 … 1
    std::vector<Element> favourable;
};

// The day master's strength and the favourable elements, by the method data/README.md states:
// the other stems one point each, the branches one point each spread over their hidden stems,
// the month's branch two; the day master is strong when its own element and the one that gives
// rise to it hold at least half the points. A weak one wants those two, a strong one the two of
// the elements it gives rise to, overcomes and is overcome by that the chart holds least of.
DayMasterJudgement judgeDayMaster(const PillarSet& pillars);

} // namespace wuge
