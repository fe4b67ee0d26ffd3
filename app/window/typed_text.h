#pragma once

#include <QString>
#include <QStringList>

namespace wuge {

// Helpers for what the user types, taken character by character as the user sees them.

// The characters of the text: code points, a character outside the Basic Multilingual Plane
// kept whole.
QStringList charactersOf(const QString& text);

// The text without the control characters and blanks (U+0000 to U+0020) at either end, as a
// reading trims its names.
QString trimmedAsRead(const QString& text);

} // namespace wuge
