#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wuge {

// Text as the system handles it: bytes of code page 936 (GBK), where a Chinese character takes
// two bytes. Lengths and cuts count bytes.
using GbkString = std::string;

// Removes leading and trailing bytes with codes 0 to 32. Both bytes of a double-byte character
// are above 32, so a character is never cut.
GbkString trimControls(std::string_view text);

// What to do with a character that has no form in the target encoding.
enum class Unconvertible {
    Fail,    // throw an Error that names the character
    Replace, // write a replacement ('?' in GBK, U+FFFD in UTF-8) and go on
};

// True when the bytes are valid UTF-8, by the rules that the conversions below apply.
bool isValidUtf8(std::string_view bytes);

// UTF-8 to GBK. Invalid UTF-8 always throws; a character outside GBK throws or becomes '?'.
GbkString utf8ToGbk(std::string_view utf8, Unconvertible policy = Unconvertible::Fail);

// UTF-8 to GBK for showing bytes that need not be UTF-8 at all, such as a file's path: every
// byte that starts no valid sequence, and every character outside GBK, becomes '?'.
GbkString utf8ToGbkForDisplay(std::string_view bytes);

// GBK to UTF-8. A byte sequence that is not valid GBK throws or becomes U+FFFD.
std::string gbkToUtf8(std::string_view gbk, Unconvertible policy = Unconvertible::Replace);

// gbkToUtf8 of a short text that comes back again and again (a verdict, an element, a key),
// converted once per thread and kept, within bounds.
const std::string& keptUtf8(std::string_view gbk);

// GBK to UTF-8, or nothing when the bytes are not valid GBK.
std::optional<std::string> gbkToUtf8IfValid(std::string_view gbk);

// True when the bytes are valid GBK, i.e. when gbkToUtf8 would not need to replace anything.
bool isValidGbk(std::string_view gbk);

// One character with a double-byte GBK form, blanks and controls around it aside: what a name's
// character must be. Anything else (a letter, an emoji) cannot be meant.
bool isOneDoubleByteCharacter(std::string_view utf8);

} // namespace wuge
