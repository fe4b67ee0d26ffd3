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
    bool grand = false;            // of vast or lofty sense
    bool scenery = false;          // ends a noun of scenery after a character of nature
    bool nature = false;           // of a field of nature: tree, flower, mountain, water, weather
};

// How two characters stand together as a name: evidence that the two make a name (the reports
// list it, real names or a line of the classics hold the two side by side, or the fields of two
// characters of full sense go together) makes them related; two soft fillers, two dated
// characters or two senses that clash are demoted; any other pair, or one with a rarely given
// character, is two unrelated characters. What each is worth is a weight of the ranking.
enum class PairRelation { Related, Unrelated, Demoted };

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

// The relation of the pair `first` `second`; `evidence` says that the reports, real names or a
// line of the classics give the two as a name, which outweighs what their fields say.
PairRelation pairRelation(const PairTraits& first, const PairTraits& second, bool evidence);

} // namespace wuge
