#pragma once

#include "classic_line.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace wuge {

// Whether `line` holds `first` and `second` side by side, in that order, within one sentence.
bool holdsSideBySide(std::string_view line, char32_t first, char32_t second);

// Every two characters that `line` holds side by side within one sentence, each pair's code
// points as one pairKey (pair_key.h).
std::vector<std::uint64_t> sideBySidePairs(std::string_view line);

// The index in `lines` of the first line of the poem `collection` `title` `author` that holds
// `first` and `second` side by side within one sentence, or nullopt.
std::optional<std::size_t> lineInPoem(const std::vector<ClassicLine>& lines, char32_t first,
                                      char32_t second, std::string_view collection,
                                      std::string_view title, std::string_view author);

// A pair of characters that a line gives as a name (first code point above bit 32, second
// below), with the index of that line among the lines it was mined from.
struct MinedPair {
    std::uint64_t pair;
    std::size_t line;
};

// The pairs that `lines` give as names by the rules of ClassicSources, each with its one line,
// sorted by pair. The arguments are those of ClassicSources' constructor. Whether a character is
// `allowed` decides no more than whether pairs with it are kept: mining with more characters
// allowed and then dropping the pairs of the others gives the same pairs and lines.
std::vector<MinedPair>
mineClassicPairs(const std::vector<ClassicLine>& lines,
                 const std::function<bool(char32_t)>& allowed,
                 const std::function<bool(char32_t)>& spoils = {},
                 const std::function<bool(char32_t, char32_t)>& isWord = {},
                 const std::function<bool(char32_t, char32_t)>& straddles = {});

// Which line of the classics a two-character given name AB comes from. AB has a source where a
// line holds A and B side by side, in that order, within one sentence: a run of Han characters
// between punctuation marks (any other character ends a sentence). Two characters taken from two
// words of a line (汉家|山东) make no name of the line. Of several lines, the earliest collection
// wins, then the earliest line; the order of collections is the order in which they first appear
// in the lines, which the reference table keeps as 诗经, 楚辞, 唐诗, 宋词. So every name has one
// source, the same on every run. A one-character name has none.
//
// Everything is worked out once: for every sentence, every ordered pair of neighbouring
// characters that may stand in a name and that the sentence reads together, keeping the best
// line of each pair. The builder of the reference data works this out and writes the pairs, so
// that 起名 reads them instead of the lines and the lists the rules read.
class ClassicSources {
public:
    ClassicSources() = default;
    // `lines` in table order (UTF-8; bytes that are no UTF-8 end a sentence); `allowed` says
    // whether a character may stand in a name with a source; a sentence with a character that
    // `spoils` (one that grieves, denies or shames) is the source of no name; `isWord` says
    // whether two characters make an everyday word, so that two neighbours of which one forms a
    // word with its other neighbour (念|佳人) are no name, unless they make a word themselves;
    // `straddles` names pairs that a reviewer found the lines hold across two words (依|静渚).
    ClassicSources(std::vector<ClassicLine> lines, const std::function<bool(char32_t)>& allowed,
                   const std::function<bool(char32_t)>& spoils = {},
                   const std::function<bool(char32_t, char32_t)>& isWord = {},
                   const std::function<bool(char32_t, char32_t)>& straddles = {});
    // The lines with their pairs mined already (mineClassicPairs), each pair's line an index
    // into `lines`. Of a pair given twice the earlier line is kept; a pair whose index is past
    // the lines has no source.
    ClassicSources(std::vector<ClassicLine> lines, std::vector<MinedPair> pairs);

    // The source of the name `first` `second`, or nullptr when it has none. The pointer stays
    // valid as long as this object, also when it is moved.
    const ClassicLine* find(char32_t first, char32_t second) const;
    // The first line of the poem `collection` `title` `author` that holds `first` and `second`
    // side by side within one sentence, or nullptr. Unlike find(), no rule of reading applies:
    // the caller names the poem.
    const ClassicLine* findInPoem(char32_t first, char32_t second, std::string_view collection,
                                  std::string_view title, std::string_view author) const;
    // The lines, in the order given.
    const std::vector<ClassicLine>& lines() const { return lines_; }
    // How many ordered pairs of characters have a source.
    std::size_t pairCount() const { return pairs_.size(); }
    // Every pair with its source, in the order of the characters' code points.
    void
    forEachPair(const std::function<void(char32_t, char32_t, const ClassicLine&)>& visit) const;

private:
    std::vector<ClassicLine> lines_;
    std::vector<MinedPair> pairs_; // sorted by pair, each once
};

} // namespace wuge
