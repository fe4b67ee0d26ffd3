#pragma once

#include "classic_line.h"
#include "name_pool.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wuge {

// A reviewed name of the classics as the reference data holds it (UTF-8): the gender it is
// given for (none when the row names no gender this program knows), its poem and the line of
// that poem that the builder found it in (an index into ClassicsRows::lines; none when the
// lines hold no line of that number).
struct ClassicNameRow {
    std::string name;
    std::optional<Tendency> tendency;
    std::string collection;
    std::string title;
    std::string author;
    std::string sense;
    std::optional<std::size_t> line;
};

// The sources of the classics as the reference data holds them: the pairs the builder mined
// from the lines (mineClassicPairs, over the characters of its lexicon), and those lines that a
// pair or a reviewed name stands in, in table order.
struct ClassicsRows {
    std::vector<ClassicLine> lines;
    std::vector<MinedPair> pairs;      // each line an index into `lines`
    std::vector<ClassicNameRow> names; // the reviewed names, in table order
};

// Keeps of the mined pairs those whose characters both are the lexicon's (pool.characters, as
// loaded so far): a row of name_characters that the loader refused takes its pairs
// with it, just as if the lines had been mined over the characters taken. Then adds the
// reviewed names of the classics. A character of such a name that the lexicon lacks (则 of 正则)
// joins pool.characters for these names alone, read as pool.readings reads it and glossed by the
// name's sense; it joins after the lines' pairs are kept, so no other pair of a line takes it. A
// name outside its poem, of no known gender or without a reading is left out and described in
// `skipped` (UTF-8).
void addClassics(NamePool& pool, ClassicsRows rows, std::vector<std::string>& skipped);

} // namespace wuge
