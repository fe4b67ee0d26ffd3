#pragma once

#include "name_pool.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace wuge {

// What judging a character as half of a two-character name needs: its fields of meaning as bits,
// the fields that go with them and those that clash with them.
struct PairTraits {
    std::uint64_t fields = 0;
    std::uint64_t goesWith = 0;    // fields that go with one of its own, its own included
    std::uint64_t clashesWith = 0; // fields that pull against one of its own
    bool light = false;            // a soft filler
    bool dated = false;            // a name of an older generation
    bool rare = false;             // seldom given: its fields are no reason to choose it
};

// Points a pair of characters adds to theirs: evidence that the two make a name (the reports
// list it, a line of the classics holds the two side by side, or the fields of two characters of
// full sense go together) lifts it; two soft fillers, two dated characters or two senses that clash
// lower it; any other pair, or one with a rarely given character, is two unrelated characters and
// neither gains nor loses. These are the
// only values, so a ranking can list the pairs of each value in turn.
inline constexpr int kRelatedPairPoints = 4;
inline constexpr int kUnrelatedPairPoints = 0;
inline constexpr int kDemotedPairPoints = -4;
inline constexpr int kPairPointValues[] = {kRelatedPairPoints, kUnrelatedPairPoints,
                                           kDemotedPairPoints};

// Turns the reviewed table of fields and the characters' fields into bits once, and each
// character's fields into traits. Fields beyond the 64th one met relate to nothing.
class PairJudge {
public:
    PairJudge() = default;
    PairJudge(const std::vector<FieldRelation>& relations,
              const std::vector<PoolCharacter>& characters);

    PairTraits traitsOf(const PoolCharacter& character) const;

private:
    std::uint64_t bitOf(const std::string& field) const;

    std::unordered_map<std::string, std::uint64_t> bits_;
    std::unordered_map<std::uint64_t, std::uint64_t> goes_;    // bit -> fields that go with it
    std::unordered_map<std::uint64_t, std::uint64_t> clashes_; // bit -> fields that clash
};

// The points of the pair `first` `second`; `evidence` says that the reports or a line of the
// classics give the two as a name, which outweighs what their fields say.
int pairPoints(const PairTraits& first, const PairTraits& second, bool evidence);

} // namespace wuge
