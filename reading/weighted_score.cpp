#include "weighted_score.h"

namespace wuge {

const std::array<ExtendedFloat, 6>& scoreWeights() {
    static const ExtendedFloat weight09 = ExtendedFloat::fromParts(false, 0xB851EB851EB851ECu, -67);
    static const ExtendedFloat weight22 = ExtendedFloat::fromParts(false, 0xE147AE147AE147AEu, -66);
    static const ExtendedFloat weight16 = ExtendedFloat::fromParts(false, 0xA3D70A3D70A3D70Au, -66);
    static const std::array<ExtendedFloat, 6> weights{weight09, weight22, weight16,
                                                      weight09, weight22, weight22};
    return weights;
}

std::int32_t weightedScore(const ScoreInputs& scores) {
    const std::array<std::int32_t, 6> terms{scores.heaven, scores.person, scores.earth,
                                            scores.outer,  scores.total,  scores.sancai};
    ExtendedFloat sum;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        sum = sum + ExtendedFloat::fromInteger(terms[i]) * scoreWeights()[i];
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(sum.roundHalfEven()));
}

} // namespace wuge
