#pragma once

#include <QString>

namespace wuge {

// How many characters of the user's text a message quotes: enough to recognise it, few enough
// that a pasted page does not fill the window.
inline constexpr qsizetype kQuotedCharacters = 8;

// The text in Chinese quotation marks, cut after kQuotedCharacters characters with an ellipsis.
// A character outside the Basic Multilingual Plane counts once and is never cut in half.
QString quoted(const QString& text);

// The message with every quotation (“…”) in it cut the same way: for messages made elsewhere,
// which quote what the user typed whole.
QString withShortQuotes(const QString& message);

} // namespace wuge
