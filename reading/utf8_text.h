#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace wuge {

// The length of the UTF-8 sequence that starts at `position` (below text.size()), and its code
// point; {0, 0} when the bytes there are no valid sequence: a stray continuation byte, a cut or
// overlong sequence, a surrogate or a value beyond U+10FFFF.
std::pair<std::size_t, char32_t> decodeUtf8(std::string_view text, std::size_t position);

// Appends the UTF-8 bytes of a code point (at most U+10FFFF, no surrogate).
void appendUtf8(std::string& text, char32_t codePoint);

// The bytes as valid UTF-8: every byte that starts no valid sequence becomes U+FFFD, one for
// each byte, as Qt reads such text.
std::string withReplacementCharacters(std::string_view bytes);

// How a code point is named in messages: U+0E01, U+1F600.
std::string codePointName(char32_t codePoint);

// C0 controls, DEL and C1 controls: a terminal acts on them, and a tab or a line break splits a
// line of output where none was meant.
bool isControlCharacter(char32_t codePoint);

// Whether a byte is a control character by itself, in UTF-8 and in GBK alike (C0 and DEL: no
// byte of a longer character is one).
inline bool isControlCharacterByte(char byte) {
    return static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F;
}

// Whether a text shown in a terminal may keep its line feeds (a report's lines) or must stay on
// one line (a field of a tab-separated line, a caption).
enum class LineFeeds { Keep, Replace };

// The text made safe to write raw: every control character (tabs and carriage returns too, and
// line feeds unless kept) and every byte that is not UTF-8 (a lone surrogate among them) becomes
// U+FFFD. A text without any is returned as it is.
std::string withoutControls(std::string_view text, LineFeeds lineFeeds = LineFeeds::Replace);

// The two code points of a text of exactly two valid UTF-8 characters, or nothing.
std::optional<std::array<char32_t, 2>> twoCharacters(std::string_view text);

} // namespace wuge
