#pragma once

#include "reading/five_grids.h"
#include "reading/gbk_text.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace wuge {

// What a reading gives every name of one stroke-count pair, taken from the reading itself.
struct SuggestionScore {
    TFiveGrids grids;
    std::array<GbkString, 5> verdicts; // in grid order
    GbkString sancaiKey;
    std::int32_t sancaiScore{};
    std::int32_t score{};
    int goodVerdicts{}; // how many of the five verdicts are 吉 or better
};

// One suggested name.
struct Suggestion {
    GbkString fullName;
    GbkString givenName;
    std::string pinyin; // UTF-8, one syllable group per character group, e.g. "lǐ xīn yí"
    SuggestionScore score;
};

// A character that may stand in a given name, with what the ranking needs of it.
struct NameCandidate {
    GbkString character;
    std::string pinyin;
    int tone = 0;
    std::int32_t commonness = 0; // 1 = most common
    char32_t codePoint = 0;
};

// The candidates of one position that share a stroke count.
struct StrokeBucket {
    std::int32_t strokes = 0;
    std::vector<std::uint32_t> members; // indices into the candidates
    std::array<std::size_t, 5> membersByTone{};
};

// The names of one bucket pair (one bucket for a one-character name) and their shared score.
struct ScoredPair {
    std::array<std::size_t, 2> buckets{};
    SuggestionScore score;
};

// The ranked names, best first: by score, then by how many verdicts are 吉 or better, then by the
// three-talents score, then the more common characters (the lower sum of places), then by code
// points. Pairs with equal scores form a group whose size is counted without listing its names;
// a group's names are listed and ordered the first time one of them is asked for, so the list is
// ready for a table at once however many names it holds.
class SuggestionList {
public:
    struct Parts {
        GbkString surname;
        std::string surnamePinyin;
        std::vector<int> surnameTones;
        std::size_t length = 2; // characters in the given name
        bool mixedTones = true; // leave out names whose syllables all have one tone
        std::vector<NameCandidate> candidates;
        std::vector<StrokeBucket> buckets;
        std::vector<ScoredPair> pairs;
    };

    SuggestionList() = default;
    explicit SuggestionList(Parts parts);

    std::size_t size() const { return size_; }
    // The name at `row` (below size()), ranked.
    Suggestion at(std::size_t row) const;
    // The first `count` names, or all when there are fewer.
    std::vector<Suggestion> first(std::size_t count) const;

private:
    struct Name {
        std::uint32_t pair;
        std::array<std::uint32_t, 2> candidates; // the second unused for a one-character name
    };

    struct Group {
        std::size_t firstPair = 0;
        std::size_t endPair = 0;
        std::size_t offset = 0; // rows before this group
        std::size_t count = 0;
    };

    std::size_t countNames(const ScoredPair& pair) const;
    bool tonesAllAlike(const Name& name) const;
    const std::vector<Name>& namesOf(std::size_t group) const;

    Parts parts_;
    std::vector<Group> groups_;
    std::size_t size_ = 0;
    // The listed names of each group, filled when the group is first asked for.
    mutable std::vector<std::vector<Name>> listed_;
    mutable std::vector<bool> isListed_;
};

} // namespace wuge
