#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace wuge {

// The tones of a tone-marked pinyin text (UTF-8), one for each of `syllables` syllables: 1 to 4
// from the marks in the order they appear, 0 (neutral) for a syllable without a mark. Marks may
// be precomposed (ǎ) or combining (ê̄); a text with more marks than syllables keeps the first.
std::vector<int> pinyinTones(std::string_view pinyin, std::size_t syllables);

// The letters of a pinyin text without tone marks, in lower case, ü kept (lǜ gives "lü"); other
// characters (blanks) as they are, any other character (a broken byte) left out.
std::string tonelessPinyin(std::string_view pinyin);

// The final of one toneless syllable, what rhymes: the syllable without its initial, with the
// spellings of y-, w-, ju, qu, xu undone (you gives "iu", ju "ü") and the i after z, c, s, zh,
// ch, sh, r told apart from the i of li ("-i").
std::string pinyinFinal(std::string_view syllable);

// The consonant a toneless syllable starts with (zh, b, …), or empty for one that starts with a
// vowel, y or w.
std::string_view pinyinInitial(std::string_view syllable);

// The main vowel of a final as pinyinFinal gives it, without its medial and its ending: "a" for
// ian, "i" for in and ing, "e" for ui (uei), "-i" for the i of zi.
std::string pinyinNucleus(std::string_view final);

} // namespace wuge
