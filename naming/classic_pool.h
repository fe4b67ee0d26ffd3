#pragma once

#include "classic_line.h"
#include "name_pool.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wuge {

// A reviewed name of the classics as the reference data holds it (UTF-8): the gender it is
// given for (none when the row names no gender this program knows) and its poem.
struct ClassicNameRow {
    std::string name;
    std::optional<Tendency> tendency;
    std::string collection;
    std::string title;
    std::string author;
    std::string sense;
};

// What the lines of the classics are read with, as the reference data holds it. Pairs of
// characters carry the first code point above bit 32 and the second below.
struct ClassicsRows {
    std::vector<ClassicLine> lines;       // in table order
    std::vector<char32_t> spoilers;       // characters that keep a sentence from being a source
    std::vector<std::uint64_t> words;     // everyday words: where a line reads two together
    std::vector<std::uint64_t> straddles; // pairs the lines hold across two words
    std::vector<ClassicNameRow> names;    // the reviewed names, in table order
};

// Works out the pool's sources in the classics over the lexicon's characters (`lexicon`, the
// code points of pool.characters), then its reviewed names of the classics. A character of such
// a name that the lexicon lacks (则 of 正则) joins pool.characters for these names alone, read as
// pool.readings reads it and glossed by the name's sense; it joins after the lines' pairs are
// worked out, so no other pair of a line takes it. A name outside its poem, of no known gender or
// without a reading is left out and described in `skipped` (UTF-8).
void addClassics(NamePool& pool, const std::vector<char32_t>& lexicon, ClassicsRows rows,
                 std::vector<std::string>& skipped);

} // namespace wuge
