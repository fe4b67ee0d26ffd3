#pragma once

#include "gbk_text.h"

#include <string>
#include <string_view>
#include <vector>

namespace wuge {

// What the user typed, in UTF-8, taken character by character as the user sees them: for the
// plain-words lines that quote it. Bytes that are not UTF-8 count as U+FFFD each.

// A name as the user typed it, in the GBK the reading takes. Throws Error for bytes that are not
// UTF-8, a character without a GBK form, or a control character (a tab, a line break, an
// escape), which no name has and which would reach a terminal or a line of output raw.
GbkString typedNameToGbk(std::string_view text);

// The characters (code points) of the text.
std::vector<std::string> userCharacters(std::string_view text);

// The first character that has no GBK form, which the reference data can never hold; empty
// when every character has one.
std::string firstCharacterWithoutGbk(std::string_view text);

// True when the text holds nothing but white space (Qt's and Unicode's spaces, line breaks and
// the like), as a field that is left empty.
bool isBlank(std::string_view text);

// The text as valid UTF-8 (a stray byte as U+FFFD) without control characters or white space
// at either end, as a field's content is judged.
std::string trimmedUserText(std::string_view text);

// How many characters of the user's text a line quotes: enough to recognise it, few enough that
// a pasted page does not fill the screen.
inline constexpr std::size_t kQuotedCharacters = 8;

// Throws the command line's Error for a name that holds NUL or a carriage return: either would
// end the name early for a reader in C, or break the line it is printed on.
void refuseNulAndCarriageReturn(std::string_view name);

// The text cut after kQuotedCharacters characters with an ellipsis; whole when it is no longer.
std::string shortenedText(std::string_view text);

// The text in Chinese quotation marks, cut after kQuotedCharacters characters with an ellipsis.
std::string quotedText(std::string_view text);

} // namespace wuge
