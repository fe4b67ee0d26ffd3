#pragma once

#include "reading/grid_rules.h"

#include <string>
#include <string_view>

namespace wuge {

class LookupQuery;

// Plain-words lines on why 起名 cannot make a list from its fields, in UTF-8, for the window and
// the web page alike; each is empty when the fields can be used.

// Why 起名 cannot use its fields as typed, before any data is asked: no surname, a character
// that no data can hold in the generation character (辈分字) or the excluded characters, or a
// generation character that is not one Chinese character.
std::string typedSuggestionProblem(std::string_view surname, std::string_view fixed,
                                   std::string_view excluded);

// Why 起名 cannot use its fields with this data: the surname cannot be read, or the generation
// character has no stroke count. Throws Error when the data cannot be asked.
std::string suggestionDataProblem(std::string_view surname, std::string_view fixed,
                                  LookupQuery& query, GridRules rules);

// Both of the above in turn, for a caller that has the data at hand; throws as the second.
std::string suggestionProblem(std::string_view surname, std::string_view fixed,
                              std::string_view excluded, LookupQuery& query, GridRules rules);

} // namespace wuge
