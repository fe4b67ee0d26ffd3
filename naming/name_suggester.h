#pragma once

#include "name_pool.h"
#include "pair_judgement.h"
#include "reading/five_grids.h"
#include "reading/gbk_text.h"
#include "reading/grid_rules.h"
#include "suggestion_list.h"

#include <array>
#include <cstddef>
#include <optional>
#include <unordered_map>

namespace wuge {

class LookupQuery;

// Which pool characters a suggestion may use.
enum class GenderChoice {
    Any,    // every character, but never a boy's and a girl's in one name
    Male,   // 男 and 中, 男 ranked higher
    Female, // 女 and 中, 女 ranked higher
};

// What the user asks for. Texts are GBK.
struct SuggestionRequest {
    GbkString surname;      // as typed; surrounding blanks are ignored
    std::size_t length = 2; // characters in the given name: 1 or 2
    GenderChoice gender = GenderChoice::Any;
    GbkString fixed;                      // a character every name has (辈分字), or empty
    std::size_t fixedPosition = 1;        // 1 or 2
    GbkString excluded;                   // characters no name may have; other bytes are ignored
    bool goodGridsOnly = true;            // person, earth and total grids 吉 or 大吉
    bool mixedTones = true;               // the full name's syllables not all of one tone
    bool classicsOnly = false;            // only names taken from a line of the classics
    GridRules rules = GridRules::Program; // as for a reading
    // Elements (UTF-8 木 火 土 金 水) the given name's characters should carry, from a birth
    // chart or the parent's own choice: a preference in the order, never a filter.
    std::vector<std::string> favourableElements;
};

// The line of the classics that a two-character given name is taken from for `gender`, as the
// suggestions give it: a reviewed name's own line; none for a name reviewed for the other gender
// alone; else the line the rules pick for the two characters side by side. Null when none.
const ClassicLine* classicSourceOf(const NamePool& pool, char32_t first, char32_t second,
                                   GenderChoice gender);

// The keys of the stroke table that a request looks up besides its pool's characters: the
// surname's, as a reading under the request's rules looks it up, and the generation character.
std::vector<GbkString> strokeKeysAsked(const SuggestionRequest& request);

// Ranks given names for a surname. Every name's grids, verdicts and score come from readName
// itself, run once for each distinct pair of stroke counts against the given lookups (which
// should answer from memory: a request makes a few thousand lookups).
class NameSuggester {
public:
    // Looks up the strokes of every pool character once; a character without a usable count is
    // never suggested.
    NameSuggester(const NamePool& pool, LookupQuery& query);

    // Throws Error with a message fit for the user when the surname or the fixed character is
    // not in the reference data, or the request is not one that can be answered.
    SuggestionList suggest(const SuggestionRequest& request);

    std::size_t poolSize() const { return candidates_.size(); }

private:
    struct PoolEntry {
        NameCandidate candidate;
        std::int32_t strokes;
        Place place;
        int grade;
    };
    // What the steps of one request hand on: the candidates of each position and their strokes.
    struct Draw;

    std::int32_t strokesOf(const GbkString& character);
    // Whether every grid number has a row: a pair whose numbers lack one is never read.
    bool hasNumberRows(const TFiveGrids& grids);
    // The steps of a request, in order.
    std::optional<PoolEntry> checkRequest(const SuggestionRequest& request,
                                          SuggestionList::Parts& parts,
                                          CharacterCounts& surnameCount);
    Draw drawPool(const SuggestionRequest& request, const std::optional<PoolEntry>& fixed,
                  SuggestionList::Parts& parts) const;
    void weighCharacters(const SuggestionRequest& request, SuggestionList::Parts& parts) const;
    void scorePairs(const SuggestionRequest& request, Draw& draw, SuggestionList::Parts& parts);
    void featureNames(const SuggestionRequest& request, const Draw& draw,
                      SuggestionList::Parts& parts) const;

    const NamePool& pool_;
    LookupQuery& query_;
    PairJudge judge_;
    std::vector<PoolEntry> candidates_;
    std::unordered_map<char32_t, std::size_t> entryOf_; // index into candidates_ by code point
    std::size_t strokeCountKinds_ = 0; // distinct stroke counts among the candidates
    // For each code point and place (first, second) of a two-character given name, how many of
    // the names parents give have it there for boys and for girls.
    struct GenderCounts {
        std::array<int, 2> male{};
        std::array<int, 2> female{};
    };
    std::unordered_map<char32_t, GenderCounts> givenCounts_;
    // The pool's two-character names that parents give, by code points, in the pool's order.
    struct PopularName {
        char32_t first = 0;
        char32_t second = 0;
        Tendency tendency = Tendency::Neutral;
    };
    std::vector<PopularName> popularNames_;
};

} // namespace wuge
