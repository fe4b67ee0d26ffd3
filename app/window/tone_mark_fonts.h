#pragma once

#include <QFont>
#include <QString>

class QWidget;

namespace wuge {

// The vowels of pinyin with their tone marks, and ü.
extern const QString kToneLetters;

// Whether the font's own face has a visible glyph for each character of `text` (a character
// that the face lacks altogether counts too: Qt takes it from another font).
bool faceDrawsEvery(const QFont& font, const QString& text);

// The font itself when its face draws every tone letter, else the font with a face that does
// put before its own families. Some Chinese faces (WenQuanYi Micro Hei) map ǎ, ǐ and ǔ to empty
// glyphs, and a Chinese desktop's fontconfig puts them first for Latin letters too, so Qt never
// falls back for those letters and pinyin is drawn with gaps.
QFont withToneLetters(const QFont& font);

// Gives the application's font, and each font set on a widget of `window`, the tone letters.
void useFontsWithToneLetters();
void useFontsWithToneLetters(QWidget& window);

} // namespace wuge
