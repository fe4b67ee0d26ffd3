#pragma once

#include "pair_judgement.h"

#include <cstdint>
#include <string_view>

namespace wuge {

// A score from which a name stands in the first class of the list.
inline constexpr std::int32_t kFirstClassFloor = 80;

// How strongly the names parents give speak for a name, strongest first.
enum class Evidence : std::uint8_t {
    Given,           // the reports or our reviewed table list it for this gender
    ReviewedClassic, // a reviewed name of the classics, given for this gender
    Judged,          // real names hold the pair, or two common characters that go together
    None,
};

// Where real names hold a character, against the place it stands in.
enum class PlaceFit : std::uint8_t { Usual, Unknown, Against };

// What the merit weighs of one character where it stands.
struct CharacterFacts {
    int grade = 1;
    bool leansToRequestedGender = false;
    bool dated = false;
    PlaceFit place = PlaceFit::Unknown;
    bool leansToOtherGenderHere = false;
};

// What the merit weighs of the pair, and of the name's sound.
struct PairFacts {
    PairRelation relation = PairRelation::Unrelated;
    bool grandStacked = false;
    bool sceneryNoun = false;
    bool smooth = true;
    int tonesApart = 0; // 0 to 2
};

int characterMerit(const CharacterFacts& facts);
int pairMerit(const PairFacts& facts);

// Where real names with `counts` (first, second) put a character standing at `position` (0 or
// 1) of a two-character given name.
PlaceFit placeFit(int first, int second, int position);

// Whether a generated pair, with no name of the reports or the classics behind it, is judged a
// name: neither character is rare, nor stands where real names refuse it or where the names
// parents give have it for the other gender; and real names hold the pair, or it takes two
// characters of the highest grade (neither dated) whose fields go together, neither two grand
// characters nor a noun of scenery.
bool judgedAName(const PairTraits& first, const PairTraits& second, const CharacterFacts& firstAt,
                 const CharacterFacts& secondAt, bool realName);
// The part of judgedAName that each character decides alone: whether it may stand in a judged
// pair where it stands.
bool mayStandJudged(const PairTraits& traits, const CharacterFacts& at);

// The ranking key of a suggested name, compared field by field (ranksBefore). The
// first four fields make the groups the list is written in; the rest orders a group.
struct RankKey {
    bool belowEighty = false;           // a score of 80 or more comes first
    Evidence evidence = Evidence::None; // then the evidence that parents give the name
    int band = 0;                 // then the band of ten points: 0 for 90–100, 1 for 80–89…
    bool outerIll = false;        // then an outer grid of 凶 or 大凶 after the others
    int merit = 0;                // then the greater merit (ranking_weights.h)
    std::uint32_t lineOrder = 0;  // then a name from a line of the classics, in an order
                                  // mixed by the surname (surnames of one stroke count
                                  // share every score), before the rest
    std::int32_t score = 0;       // then the greater exact score
    int goodVerdicts = 0;         // then more verdicts of 吉 or better
    std::int32_t sancaiScore = 0; // then the greater three-talents score
    std::uint32_t mix = 0;        // last an order mixed by the surname

    // The group's fields as one number, a lesser one first.
    std::uint32_t group() const;
    // The rest as one number, a greater one first.
    std::uint64_t withinGroup() const;
};

// Whether a name of key `a` is listed before one of key `b`.
bool ranksBefore(const RankKey& a, const RankKey& b);

// The band of ten points of a score: 0 for 90 to 100, 1 for 80 to 89, and so on.
int bandOf(std::int32_t score);

// The order the suggestions are listed in, in the words the window and the page show (UTF-8).
std::string_view rankingOrderNote();

} // namespace wuge
