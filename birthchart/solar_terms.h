#pragma once

#include "civil_time.h"

#include <string_view>

namespace wuge {

// A solar term that has begun: its place in the year (0 小寒 … 23 冬至) and its instant.
struct SolarTerm {
    int term = 0;
    CivilMinute start; // China's standard time, rounded to the minute
};

std::string_view solarTermName(int term);

// The last 节 (the twelve terms that begin the months: 小寒, 立春, 惊蛰 …) at or before a moment
// of China's standard time, and the last 立春. The moment must lie within 1900–2100.
SolarTerm lastMonthTermAtOrBefore(const CivilMinute& standardTime);
SolarTerm lastSpringStartAtOrBefore(const CivilMinute& standardTime);
// The first 节 after the moment.
SolarTerm nextMonthTermAfter(const CivilMinute& standardTime);

} // namespace wuge
