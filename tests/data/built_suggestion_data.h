#pragma once

#include "refdata/suggestion_data.h"

namespace wuge::testing {

// The suggestions' tables and pool of the file the build made, opened with the password of the
// wuge.ini beside it; loaded once for the whole test program.
SuggestionData& builtSuggestionData();

} // namespace wuge::testing
