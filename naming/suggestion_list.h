#pragma once

#include "name_pool.h"
#include "pair_judgement.h"
#include "rank_key.h"
#include "reading/five_grids.h"
#include "reading/gbk_text.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace wuge {

struct ClassicLine;

// Tones 0 (neutral) to 4.
inline constexpr int kToneCount = 5;

// Stands for the missing second syllable of a one-character given name.
inline constexpr std::uint32_t kNoSyllable = 0xFFFFFFFF;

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
    std::vector<std::string> meanings;   // UTF-8, one for each given-name character
    std::vector<std::string> elements;   // UTF-8 木…水 of each, empty where none is placed
    const ClassicLine* source = nullptr; // the line of the classics the name is taken from
};

// A listed name by what it is made of, for writers that make the lines of a long list from
// texts made once per candidate and per stroke-count pair (converted_texts.h).
struct ListedName {
    std::uint32_t pair = 0; // its stroke-count pair, below SuggestionList::pairCount()
    // Its characters, below SuggestionList::candidateCount(); the second unused for a
    // one-character name.
    std::array<std::uint32_t, 2> candidates{};
    const ClassicLine* source = nullptr; // the line of the classics the name is taken from
};

// A character that may stand in a given name, with what the ranking needs of it.
struct NameCandidate {
    GbkString character;
    std::string pinyin;
    int tone = 0;
    char32_t codePoint = 0;
    Tendency tendency = Tendency::Neutral;
    // Its merit as the first and as the second character (a one-character name uses the
    // first), and where real names hold it against those places.
    std::array<int, 2> merit{};
    std::array<CharacterFacts, 2> facts{};
    std::array<bool, 2> mayStandJudged{}; // as first and as second character of a judged pair
    bool classicsOnly = false;            // may stand only in a name from the classics
    bool fixed = false;                   // the family's generation character
    bool startsWord = false;              // the first character of some ordinary word
    bool startsFeatured = false;          // the first character of some featured name
    // Right after the surname it repeats its last syllable or completes an ill-sounding word.
    bool clashesWithSurname = false;
    bool echoesSurname = false; // ending a name, it repeats the surname's last syllable
    std::uint32_t syllable = 0; // toneless syllable, numbered per request
    std::uint32_t rhyme = 0;    // its final, numbered per request
    std::uint32_t initial = 0;  // its initial consonant, numbered per request; 0 for none
    std::uint32_t nucleus = 0;  // the main vowel of its final, numbered per request
    std::string meaning;
    std::string element; // 木 火 土 金 水, or empty
    PairTraits traits;   // what judging it as half of a pair needs
    BoysLean boysLean;
};

// The candidates of one position that share a stroke count.
struct StrokeBucket {
    std::int32_t strokes = 0;
    std::uint32_t representative = 0;   // any candidate of the bucket, to read the pair by
    std::vector<std::uint32_t> members; // indices into the candidates; none only for the classics
};

// The names of one bucket pair (one bucket for a one-character name) and their shared score.
struct ScoredPair {
    std::array<std::size_t, 2> buckets{};
    SuggestionScore score;
};

// A name that counts for more than its characters: one taken from a line of the classics, or
// one that the published name reports or our reviewed table list for this gender.
struct FeaturedName {
    std::array<std::uint32_t, 2> candidates{};
    std::uint32_t pair = 0;            // its stroke-count pair
    const ClassicLine* line = nullptr; // the line of the classics, if it has one
    bool given = false;                // the reports or the reviewed table list it for this gender
    bool reviewed = false; // a name of the reviewed table of the classics, given for this gender
};

// The ranked names, best first, by their RankKey (rank_key.h): names of a score of 80 or more,
// then the rest; each by the evidence that parents give the name, then by band of ten points,
// an outer grid of 凶 or 大凶 after the others of its evidence and band, then by merit (the
// weights of ranking_weights.h) and the rest of the key. One pass then spreads the first rows
// (see diversityPass): no character other than the generation character stands in more than
// three of the first twenty names, nor one pair in both orders, nor (outside lists of the
// classics) two names of one sound without tones, and in a list of the classics
// only one name in four, drawn by surname and gender, may stand in the first ten rows, so surnames
// of one stroke count do not all lead with the same lines. Names are moved, never dropped.
//
// Names are listed a group at a time, the first time a row of it is asked for, so the first rows
// are ready at once however many names the list holds.
class SuggestionList {
public:
    struct Parts {
        GbkString surname;
        std::string surnamePinyin;
        std::vector<int> surnameTones;
        std::size_t length = 2;    // characters in the given name
        bool mixedTones = true;    // leave out names whose syllables all have one tone
        bool classicsOnly = false; // list only names from the classics
        bool anyGender = true;     // leave out names that mix a boy's and a girl's character
        std::uint64_t orderSeed = 0;
        // Draws which names may lead a list of the classics: by surname and gender, so that the
        // boys' and the girls' lists of one surname draw apart.
        std::uint64_t leadSeed = 0;
        std::vector<NameCandidate> candidates;
        std::array<std::vector<std::size_t>, 2> positions; // buckets of each position
        std::vector<StrokeBucket> buckets;
        std::vector<ScoredPair> pairs;
        std::vector<FeaturedName> featured;
        // Candidate pairs that are ordinary words, each with whether it is so common that even
        // a featured name may not be it.
        std::unordered_map<std::uint64_t, bool> ordinaryWords;
        std::unordered_set<std::uint64_t> illSoundingPairs; // syllable pairs that end a name badly
        // For each pair of syllable numbers (first * syllableCount + second), the tones of the
        // everyday words of that sound, one bit for each pair of tones (5 * first + second): a
        // given name of that sound, with at most one tone changed, is heard as the word.
        std::vector<std::uint32_t> spokenTones;
        std::uint32_t syllableCount = 0;
        std::unordered_set<std::uint64_t> spokenPairs; // candidate pairs that are such a word
        // Syllables of given names (the second kNoSyllable for one character) that, after this
        // surname, sound like the name of a famous person or character.
        std::unordered_set<std::uint64_t> famousSounds;
        std::uint32_t surnameInitial = 0; // of the surname's last syllable, numbered as above
        std::uint32_t surnameNucleus = 0;
        // Given names of real people, by code points (the first above bit 32); may be null.
        const std::unordered_set<std::uint64_t>* realGivenNames = nullptr;
    };

    SuggestionList() = default;
    explicit SuggestionList(Parts parts);

    // Lists every name the first time it is called.
    std::size_t size() const;
    // The name at `row` (below size()), ranked.
    Suggestion at(std::size_t row) const;
    // Its pinyin alone, as at(row) gives it: a sort by pinyin asks it of every name of a list,
    // and the rest of a suggestion takes far longer to make.
    std::string pinyinAt(std::size_t row) const;
    // The first `count` names, or all when there are fewer.
    std::vector<Suggestion> first(std::size_t count) const;
    // Hands the first `count` names to `visit` in order until it returns false, keeping no more
    // than a bounded part of the list in memory, so that a list of any length can be written
    // out.
    void forEach(std::size_t count, const std::function<bool(const Suggestion&)>& visit) const;
    // The same, each name by what it is made of: a long list's lines are cheaper made from its
    // parts than from whole suggestions.
    void forEachListed(std::size_t count,
                       const std::function<bool(const ListedName&)>& visit) const;

    // What listed names are made of.
    Suggestion suggestion(const ListedName& name) const;
    GbkString fullNameOf(const ListedName& name) const;
    std::string pinyinOf(const ListedName& name) const;
    std::size_t length() const { return parts_.length; }
    const GbkString& surname() const { return parts_.surname; }
    const std::string& surnamePinyin() const { return parts_.surnamePinyin; }
    std::size_t candidateCount() const { return parts_.candidates.size(); }
    const NameCandidate& candidate(std::uint32_t index) const { return parts_.candidates[index]; }
    std::size_t pairCount() const { return parts_.pairs.size(); }
    const SuggestionScore& pairScore(std::uint32_t pair) const { return parts_.pairs[pair].score; }

private:
    struct Name : ListedName {
        bool featured; // spared the word filter: a line of the classics or the reports give it
        bool reviewed; // of the reviewed names of the classics: its gender is its own
        bool realName; // real people have the given name
        Evidence evidence;
    };
    // The names of one value of the key's group fields (RankKey::group).
    struct Group {
        Evidence evidence = Evidence::None;
        std::vector<std::size_t> pairs;    // generated names: their stroke-count pairs
        std::vector<std::size_t> featured; // indices into parts_.featured
    };
    struct Block {
        std::size_t offset = 0; // rows before this block
        std::vector<Name> names;
    };

    // Keys of the order within a group, from `lowest` to `highest`.
    struct KeyRange {
        std::uint64_t lowest = 0;
        std::uint64_t highest = 0;
    };

    // Hands the group's allowed names to `visit` until it returns false.
    template <typename Visit> void forEachName(std::size_t groupIndex, const Visit& visit) const;
    // The name's key within its group (RankKey::withinGroup).
    std::uint64_t keyWithinGroup(const Name& name) const;
    bool isRealName(std::uint32_t first, std::uint32_t second) const;
    // The evidence of a name that no report, review or line gives.
    Evidence generatedEvidence(std::uint32_t first, std::uint32_t second, bool realName) const;
    // The group's names whose keys lie in the range, in order.
    std::vector<Name> listGroup(std::size_t groupIndex, std::uint64_t lowest,
                                std::uint64_t highest) const;
    // The group's `first` names in order (all when it holds fewer), or nothing when it holds
    // more than `mostNames` names.
    std::optional<std::vector<Name>> listWholeGroup(std::size_t groupIndex, std::size_t mostNames,
                                                    std::size_t first) const;
    // The `first` names of `keyed` (all when it holds fewer), by their keys.
    static std::vector<Name> sortedNames(std::vector<std::pair<std::uint64_t, Name>>& keyed,
                                         std::size_t first);
    // Ranges of the group's keys, the greatest first, that each hold at most `mostNames` names
    // (or names of a single key) and together hold them all.
    std::vector<KeyRange> keyRanges(std::size_t groupIndex, std::size_t mostNames) const;
    void splitKeys(std::size_t groupIndex, KeyRange range, int shift, std::size_t mostNames,
                   std::vector<KeyRange>& ranges) const;
    // The one pass after the key that spreads characters, pairs and lines over the first rows.
    void diversityPass(std::vector<Name>& names) const;
    bool allowed(const Name& name) const;
    // The next block after the listed ones: the first block gathers enough groups for the
    // diversity pass.
    Block nextBlock(std::size_t& nextGroup, std::size_t offset) const;
    bool listMore() const;
    const Name& nameAt(std::size_t row) const;

    Parts parts_;
    std::vector<Group> groups_;                      // in the order of their keys
    std::unordered_set<std::uint64_t> featuredKeys_; // the featured names' candidate pairs
    // Of each bucket, the members that may stand first and second in a judged pair.
    std::vector<std::array<std::vector<std::uint32_t>, 2>> judgeableMembers_;
    // Filled as rows are asked for. Not safe for two threads at once: reading a row may list.
    mutable std::vector<Block> blocks_;
    mutable std::size_t nextGroup_ = 0;
};

} // namespace wuge
