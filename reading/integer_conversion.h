#pragma once

#include "gbk_text.h"

#include <cstdint>
#include <string_view>

namespace wuge {

// Text to a 32-bit signed integer. Accepts leading spaces, at most one sign, then decimal digits
// within the 32-bit range (leading zeros allowed) or a hexadecimal number introduced by "$", "x",
// "X" or "0x" of at most eight digits, taken as a 32-bit pattern. Anything else, the empty text
// included, throws Error("'<text>' is not a valid integer value").
std::int32_t toInteger(std::string_view text);

} // namespace wuge
