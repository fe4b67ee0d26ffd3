#pragma once

#include "birth_chart.h"

#include <string>

namespace wuge {

// A whole number in decimal, with leading zeros up to `width` digits (2026, 03).
std::string padded(int value, int width);

// YYYY-MM-DD HH:MM.
std::string minuteText(const CivilMinute& time);

// The chart for people: the times it was taken at, the pillars with their elements and hidden
// stems, the counts, the day master and the favourable elements, then its notes. UTF-8.
std::string birthChartAsText(const BirthChart& chart);
// One JSON object (UTF-8, on one line).
std::string birthChartAsJson(const BirthChart& chart);
// The notes the chart carries: summer time, an unknown hour, a term on the birth's day.
std::vector<std::string> birthChartNotes(const BirthChart& chart);

} // namespace wuge
