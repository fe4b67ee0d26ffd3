#pragma once

#include "extended_float.h"

#include <array>
#include <cstdint>

namespace wuge {

struct ScoreInputs {
    std::int32_t heaven = 0;
    std::int32_t person = 0;
    std::int32_t earth = 0;
    std::int32_t outer = 0;
    std::int32_t total = 0;
    std::int32_t sancai = 0;
};

// The weights of the six terms in order: the extended values nearest to 0.09, 0.22, 0.16,
// 0.09, 0.22 and 0.22 (not the doubles nearest to them).
const std::array<ExtendedFloat, 6>& scoreWeights();

// The overall score: the weighted sum 0.09, 0.22, 0.16, 0.09, 0.22, 0.22 of the five grid
// scores and the three-talents score, accumulated in that order in 80-bit extended arithmetic,
// then rounded half to even; the low 32 bits of the result.
std::int32_t weightedScore(const ScoreInputs& scores);

} // namespace wuge
