#pragma once

#include <string_view>

namespace wuge {

// True when the texts are equal once ASCII letters are folded to lower case. Only A-Z fold, so
// the result is the same in every locale (a Turkish one folds 'I' to a dotless i).
bool equalIgnoringAsciiCase(std::string_view a, std::string_view b);

} // namespace wuge
