#pragma once

#include "name_suggester.h"

#include <vector>

namespace wuge {

// What to do about a request that gives no names: the choices that, each lifted alone, give some.

// One choice lifted, in the order a parent would rather give them up.
enum class Lift {
    OtherPlace,   // the generation character in the other place of the given name
    AnyGrids,     // person, earth and total grids need not be 吉 or 大吉
    AnyTones,     // the full name's syllables may all have one tone
    NoExclusions, // no character left out
    AnyGender,    // characters of either gender
    NoFixed,      // no generation character
    AnySource,    // names without a line of the classics too
};

struct LiftedCount {
    Lift lift;
    std::size_t names; // how many names the request gives with the choice lifted
};

// The request with one choice lifted.
SuggestionRequest lifted(SuggestionRequest request, Lift lift);

// The choices of `request` that, lifted alone, give names, with how many. Throws Error as the
// suggester does.
std::vector<LiftedCount> liftsThatGiveNames(const SuggestionRequest& request,
                                            NameSuggester& suggester);

} // namespace wuge
