#include "weighted_score.h"

#include "extended_float.h"

#include <array>
#include <utility>

namespace wuge {

namespace {

// The extended values nearest to 0.09, 0.22 and 0.16 (not the doubles nearest to them).
const ExtendedFloat kWeight09 = ExtendedFloat::fromParts(false, 0xB851EB851EB851ECu, -67);
const ExtendedFloat kWeight22 = ExtendedFloat::fromParts(false, 0xE147AE147AE147AEu, -66);
const ExtendedFloat kWeight16 = ExtendedFloat::fromParts(false, 0xA3D70A3D70A3D70Au, -66);

} // namespace

std::int32_t weightedScore(const ScoreInputs& scores) {
    const std::array<std::pair<std::int32_t, const ExtendedFloat*>, 6> terms{{
        {scores.heaven, &kWeight09},
        {scores.person, &kWeight22},
        {scores.earth, &kWeight16},
        {scores.outer, &kWeight09},
        {scores.total, &kWeight22},
        {scores.sancai, &kWeight22},
    }};
    ExtendedFloat sum;
    for (const auto& [score, weight] : terms) {
        sum = sum + ExtendedFloat::fromInteger(score) * *weight;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(sum.roundHalfEven()));
}

} // namespace wuge
