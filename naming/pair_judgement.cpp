#include "pair_judgement.h"

#include <algorithm>
#include <iterator>

namespace wuge {

namespace {

constexpr std::size_t kMostFields = 64;
// Fields that name nothing: two characters of one of them are no more related than any two.
const std::string kSelfless[] = {"number", "particle"};
// Fields of things of nature: one of them before a character of scenery makes a landscape noun.
const std::string kNature[] = {"tree", "flower", "mountain", "water", "weather", "season"};

} // namespace

PairJudge::PairJudge(const std::vector<FieldRelation>& relations,
                     const std::vector<PoolCharacter>& characters) {
    // One search of the table for each field met, whether it is new or not.
    const auto add = [&](const std::string& field) {
        if (bits_.size() >= kMostFields) {
            return bitOf(field);
        }
        const std::uint64_t next = std::uint64_t{1} << bits_.size();
        return bits_.try_emplace(field, next).first->second;
    };
    for (const FieldRelation& relation : relations) {
        const std::uint64_t a = add(relation.first);
        const std::uint64_t b = add(relation.second);
        if (a == 0 || b == 0) {
            continue;
        }
        auto& table = relation.goes ? goes_ : clashes_;
        table[a] |= b;
        table[b] |= a;
    }
    for (const PoolCharacter& character : characters) {
        for (const std::string& field : character.fields) {
            add(field);
        }
    }
}

std::uint64_t PairJudge::bitOf(const std::string& field) const {
    const auto found = bits_.find(field);
    return found != bits_.end() ? found->second : 0;
}

PairTraits PairJudge::traitsOf(const PoolCharacter& character) const {
    PairTraits traits;
    traits.light = character.light;
    traits.dated = character.dated;
    traits.rare = character.grade <= kLowestGrade;
    traits.grand = character.grand;
    traits.scenery = character.scenery;
    traits.nature = std::ranges::any_of(character.fields, [](const std::string& field) {
        return std::ranges::find(kNature, field) != std::end(kNature);
    });
    for (const std::string& field : character.fields) {
        const std::uint64_t bit = bitOf(field);
        if (bit == 0) {
            continue;
        }
        traits.fields |= bit;
        if (std::ranges::find(kSelfless, field) == std::end(kSelfless)) {
            traits.goesWith |= bit;
        }
        if (const auto goes = goes_.find(bit); goes != goes_.end()) {
            traits.goesWith |= goes->second;
        }
        if (const auto clashes = clashes_.find(bit); clashes != clashes_.end()) {
            traits.clashesWith |= clashes->second;
        }
    }
    return traits;
}

PairRelation pairRelation(const PairTraits& first, const PairTraits& second, bool evidence) {
    if (evidence) {
        return PairRelation::Related;
    }
    const bool clash = (first.clashesWith & second.fields) != 0;
    if (clash || (first.light && second.light) || (first.dated && second.dated)) {
        return PairRelation::Demoted;
    }
    // A soft filler is chosen for its sound, so its field shows no link to its partner; a rare
    // character is no common choice, so a link of fields does not make the pair one.
    const bool related = !first.light && !second.light && !first.rare && !second.rare &&
                         (first.goesWith & second.fields) != 0;
    return related ? PairRelation::Related : PairRelation::Unrelated;
}

} // namespace wuge
