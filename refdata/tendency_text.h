#pragma once

#include "naming/name_pool.h"

#include <optional>
#include <string_view>

namespace wuge {

// The gender a row of 起名's tables names (男, 女 or 中, UTF-8), or none for any other text.
std::optional<Tendency> tendencyOf(std::string_view utf8);

} // namespace wuge
