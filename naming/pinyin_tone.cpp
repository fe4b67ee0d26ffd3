#include "pinyin_tone.h"

#include "reading/utf8_text.h"

#include <algorithm>
#include <array>

namespace wuge {

namespace {

struct ToneMark {
    char32_t codePoint;
    int tone;
};

// Vowels (and the syllabic m and n) with a tone mark, lower and upper case, and the combining
// marks that may follow a plain letter instead.
constexpr std::array<ToneMark, 56> kToneMarks{{
    {U'ā', 1}, {U'ē', 1}, {U'ī', 1}, {U'ō', 1}, {U'ū', 1}, {U'ǖ', 1},      {U'Ā', 1},
    {U'Ē', 1}, {U'Ī', 1}, {U'Ō', 1}, {U'Ū', 1}, {U'Ǖ', 1}, {U'\u0304', 1}, {U'á', 2},
    {U'é', 2}, {U'í', 2}, {U'ó', 2}, {U'ú', 2}, {U'ǘ', 2}, {U'ḿ', 2},      {U'ń', 2},
    {U'Á', 2}, {U'É', 2}, {U'Í', 2}, {U'Ó', 2}, {U'Ú', 2}, {U'Ǘ', 2},      {U'\u0301', 2},
    {U'ǎ', 3}, {U'ě', 3}, {U'ǐ', 3}, {U'ǒ', 3}, {U'ǔ', 3}, {U'ǚ', 3},      {U'ň', 3},
    {U'Ǎ', 3}, {U'Ě', 3}, {U'Ǐ', 3}, {U'Ǒ', 3}, {U'Ǔ', 3}, {U'Ǚ', 3},      {U'\u030C', 3},
    {U'à', 4}, {U'è', 4}, {U'ì', 4}, {U'ò', 4}, {U'ù', 4}, {U'ǜ', 4},      {U'ǹ', 4},
    {U'À', 4}, {U'È', 4}, {U'Ì', 4}, {U'Ò', 4}, {U'Ù', 4}, {U'Ǜ', 4},      {U'\u0300', 4},
}};

} // namespace

std::vector<int> pinyinTones(std::string_view pinyin, std::size_t syllables) {
    std::vector<int> tones;
    for (std::size_t position = 0; position < pinyin.size() && tones.size() < syllables;) {
        // A byte that starts no valid sequence is skipped: it is no pinyin letter.
        const auto [length, codePoint] = decodeUtf8(pinyin, position);
        position += length == 0 ? 1 : length;
        const auto mark = std::ranges::find(kToneMarks, codePoint, &ToneMark::codePoint);
        if (mark != kToneMarks.end()) {
            tones.push_back(mark->tone);
        }
    }
    tones.resize(syllables, 0);
    return tones;
}

} // namespace wuge
