#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace wuge {

// The length of the UTF-8 sequence that starts at `position` (below text.size()), and its code
// point; {0, 0} when the bytes there are no valid sequence: a stray continuation byte, a cut or
// overlong sequence, a surrogate or a value beyond U+10FFFF.
std::pair<std::size_t, char32_t> decodeUtf8(std::string_view text, std::size_t position);

// The bytes as valid UTF-8: every byte that starts no valid sequence becomes U+FFFD, one for
// each byte, as Qt reads such text.
std::string withReplacementCharacters(std::string_view bytes);

} // namespace wuge
