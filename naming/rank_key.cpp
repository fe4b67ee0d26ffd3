#include "rank_key.h"

#include "name_pool.h"
#include "ranking_weights.h"

#include <algorithm>

namespace wuge {

namespace {

constexpr int kBandWidth = 10;
constexpr int kTopBandFloor = 90;
constexpr int kPercent = 100;

// Bits of the number that orders a group, from the top: merit, line order, score, verdicts,
// three-talents score, mix.
constexpr int kMeritBits = 10;
constexpr int kLineBits = 12;
constexpr int kScoreBits = 7;
constexpr int kVerdictBits = 3;
constexpr int kSancaiBits = 8;
constexpr int kMixBits = 64 - kMeritBits - kLineBits - kScoreBits - kVerdictBits - kSancaiBits;
constexpr std::int64_t kMeritBias = std::int64_t{1} << (kMeritBits - 1);

std::uint64_t field(std::int64_t value, int bits) {
    return static_cast<std::uint64_t>(std::clamp<std::int64_t>(value, 0, (1 << bits) - 1));
}

} // namespace

int characterMerit(const CharacterFacts& facts) {
    const RankingWeights& w = kRankingWeights;
    int merit = w.perGrade * facts.grade;
    merit += facts.leansToRequestedGender ? w.leansToRequestedGender : 0;
    merit += facts.dated ? w.dated : 0;
    merit += facts.place == PlaceFit::Usual     ? w.usualPlace
             : facts.place == PlaceFit::Against ? w.againstPlace
                                                : 0;
    merit += facts.leansToOtherGenderHere ? w.leansToOtherGenderHere : 0;
    merit += facts.favourableElement ? w.favourableElement : 0;
    return merit;
}

int pairMerit(const PairFacts& facts) {
    const RankingWeights& w = kRankingWeights;
    int merit = facts.relation == PairRelation::Related   ? w.relatedPair
                : facts.relation == PairRelation::Demoted ? w.demotedPair
                                                          : 0;
    merit += facts.grandStacked ? w.grandStacked : 0;
    merit += facts.sceneryNoun ? w.sceneryNoun : 0;
    merit += facts.smooth ? w.smooth : 0;
    merit += w.toneApart * facts.tonesApart;
    return merit;
}

PlaceFit placeFit(int first, int second, int position) {
    const RankingWeights& w = kRankingWeights;
    const int total = first + second;
    if (total < w.placeEvidenceNames) {
        return PlaceFit::Unknown;
    }
    const int here = position == 0 ? first : second;
    if (here * kPercent >= w.usualPlaceShare * total) {
        return PlaceFit::Usual;
    }
    return here * kPercent < w.againstPlaceShare * total ? PlaceFit::Against : PlaceFit::Unknown;
}

bool judgedAName(const PairTraits& first, const PairTraits& second, const CharacterFacts& firstAt,
                 const CharacterFacts& secondAt, bool realName) {
    if (!mayStandJudged(first, firstAt) || !mayStandJudged(second, secondAt)) {
        return false;
    }
    if (realName) {
        return true;
    }
    return firstAt.grade >= kHighestGrade && secondAt.grade >= kHighestGrade && !firstAt.dated &&
           !secondAt.dated && pairRelation(first, second, false) == PairRelation::Related &&
           !(first.grand && second.grand) && !(first.nature && second.scenery);
}

bool mayStandJudged(const PairTraits& traits, const CharacterFacts& at) {
    return !traits.rare && at.place != PlaceFit::Against && !at.leansToOtherGenderHere;
}

std::uint32_t RankKey::group() const {
    constexpr int kBandBits = 8;
    const auto bandField = static_cast<std::uint32_t>(std::clamp(band, 0, (1 << kBandBits) - 1));
    return (static_cast<std::uint32_t>(belowEighty) << (kBandBits + 3)) |
           (static_cast<std::uint32_t>(evidence) << (kBandBits + 1)) | (bandField << 1) |
           static_cast<std::uint32_t>(outerIll);
}

std::uint64_t RankKey::withinGroup() const {
    std::uint64_t key = field(merit + kMeritBias, kMeritBits);
    key = (key << kLineBits) | field(lineOrder, kLineBits);
    key = (key << kScoreBits) | field(score, kScoreBits);
    key = (key << kVerdictBits) | field(goodVerdicts, kVerdictBits);
    key = (key << kSancaiBits) | field(sancaiScore, kSancaiBits);
    return (key << kMixBits) | (mix >> (32 - kMixBits));
}

bool ranksBefore(const RankKey& a, const RankKey& b) {
    if (a.group() != b.group()) {
        return a.group() < b.group();
    }
    return a.withinGroup() > b.withinGroup();
}

int bandOf(std::int32_t score) {
    if (score >= kTopBandFloor) {
        return 0;
    }
    const std::int64_t below = std::int64_t{kTopBandFloor} - 1 - std::max(score, 0);
    return static_cast<int>(below / kBandWidth) + 1;
}

std::string_view rankingOrderNote() {
    return "推荐顺序：80 分及以上的名字在前，其余在后；各自先看父母常取的凭据（姓名统计或常用名表、"
           "经审的诗文名、真实人名或搭配相宜的常用字、其余），再按得分每 10 分一档、高档在前，"
           "同档中外格凶的靠后；最后看用字、性别、字位、搭配与声调。";
}

} // namespace wuge
