#pragma once

#include "reference_tables.h"

#include <cstdint>
#include <vector>

namespace wuge {

// The largest grid number any name can produce with these stroke counts: a surname may be any
// key (compound surnames are one key), a given-name part only a key of at most one character.
std::int64_t largestGridNumber(const std::vector<StrokeCount>& strokeCounts);

// The readings of 1 to `largest`: a number above 81 takes the reading of n - 80, repeated until
// it is 81 or less; as n and n - 80 share their last digit, the element stays right as well.
std::vector<NumberReading> readingsUpTo(const std::vector<NumberReading>& traditional,
                                        std::int64_t largest);

} // namespace wuge
