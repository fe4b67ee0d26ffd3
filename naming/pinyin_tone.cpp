#include "pinyin_tone.h"

#include "reading/utf8_text.h"

#include <algorithm>
#include <array>

namespace wuge {

namespace {

struct ToneMark {
    char32_t codePoint;
    int tone;
    char32_t letter; // the letter without its mark; 0 for a combining mark
};

// Vowels (and the syllabic m and n) with a tone mark, lower and upper case, and the combining
// marks that may follow a plain letter instead.
constexpr std::array<ToneMark, 56> kToneMarks{{
    {U'ā', 1, U'a'},   {U'ē', 1, U'e'},   {U'ī', 1, U'i'},   {U'ō', 1, U'o'}, {U'ū', 1, U'u'},
    {U'ǖ', 1, U'ü'},   {U'Ā', 1, U'a'},   {U'Ē', 1, U'e'},   {U'Ī', 1, U'i'}, {U'Ō', 1, U'o'},
    {U'Ū', 1, U'u'},   {U'Ǖ', 1, U'ü'},   {U'\u0304', 1, 0}, {U'á', 2, U'a'}, {U'é', 2, U'e'},
    {U'í', 2, U'i'},   {U'ó', 2, U'o'},   {U'ú', 2, U'u'},   {U'ǘ', 2, U'ü'}, {U'ḿ', 2, U'm'},
    {U'ń', 2, U'n'},   {U'Á', 2, U'a'},   {U'É', 2, U'e'},   {U'Í', 2, U'i'}, {U'Ó', 2, U'o'},
    {U'Ú', 2, U'u'},   {U'Ǘ', 2, U'ü'},   {U'\u0301', 2, 0}, {U'ǎ', 3, U'a'}, {U'ě', 3, U'e'},
    {U'ǐ', 3, U'i'},   {U'ǒ', 3, U'o'},   {U'ǔ', 3, U'u'},   {U'ǚ', 3, U'ü'}, {U'ň', 3, U'n'},
    {U'Ǎ', 3, U'a'},   {U'Ě', 3, U'e'},   {U'Ǐ', 3, U'i'},   {U'Ǒ', 3, U'o'}, {U'Ǔ', 3, U'u'},
    {U'Ǚ', 3, U'ü'},   {U'\u030C', 3, 0}, {U'à', 4, U'a'},   {U'è', 4, U'e'}, {U'ì', 4, U'i'},
    {U'ò', 4, U'o'},   {U'ù', 4, U'u'},   {U'ǜ', 4, U'ü'},   {U'ǹ', 4, U'n'}, {U'À', 4, U'a'},
    {U'È', 4, U'e'},   {U'Ì', 4, U'i'},   {U'Ò', 4, U'o'},   {U'Ù', 4, U'u'}, {U'Ǜ', 4, U'ü'},
    {U'\u0300', 4, 0},
}};

// The tone mark of a code point, or nullptr; ASCII has none, which spares most letters the search.
const ToneMark* toneMarkOf(char32_t codePoint) {
    if (codePoint < 0x80) {
        return nullptr;
    }
    const auto mark = std::ranges::find(kToneMarks, codePoint, &ToneMark::codePoint);
    return mark != kToneMarks.end() ? &*mark : nullptr;
}

} // namespace

std::string tonelessPinyin(std::string_view pinyin) {
    std::string toneless;
    toneless.reserve(pinyin.size());
    for (std::size_t position = 0; position < pinyin.size();) {
        // Most letters are plain ASCII: no tone mark, at most a capital to lower.
        if (const auto byte = static_cast<unsigned char>(pinyin[position]); byte < 0x80) {
            toneless += static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte);
            ++position;
            continue;
        }
        const auto [length, codePoint] = decodeUtf8(pinyin, position);
        position += length == 0 ? 1 : length;
        if (length == 0) {
            continue; // a broken byte is no pinyin letter
        }
        if (const ToneMark* mark = toneMarkOf(codePoint)) {
            if (mark->letter != 0) {
                appendUtf8(toneless, mark->letter);
            }
        } else if (codePoint == U'Ü') {
            appendUtf8(toneless, U'ü');
        } else if (codePoint == U'ü' || codePoint == U'ê') {
            appendUtf8(toneless, codePoint);
        }
    }
    return toneless;
}

std::vector<int> pinyinTones(std::string_view pinyin, std::size_t syllables) {
    std::vector<int> tones;
    for (std::size_t position = 0; position < pinyin.size() && tones.size() < syllables;) {
        // A byte that starts no valid sequence is skipped: it is no pinyin letter.
        const auto [length, codePoint] = decodeUtf8(pinyin, position);
        position += length == 0 ? 1 : length;
        if (const ToneMark* mark = toneMarkOf(codePoint)) {
            tones.push_back(mark->tone);
        }
    }
    tones.resize(syllables, 0);
    return tones;
}

namespace {

constexpr std::string_view kInitials[] = {"zh", "ch", "sh", "b", "p", "m", "f", "d", "t", "n", "l",
                                          "g",  "k",  "h",  "j", "q", "x", "r", "z", "c", "s"};

} // namespace

std::string_view pinyinInitial(std::string_view syllable) {
    for (const std::string_view initial : kInitials) {
        if (syllable.size() > initial.size() && syllable.starts_with(initial)) {
            return initial;
        }
    }
    return {};
}

std::string pinyinNucleus(std::string_view final) {
    // Finals that pinyin writes short: ui is uei, iu is iou, un is uen.
    static constexpr std::pair<std::string_view, std::string_view> kShortened[] = {
        {"ui", "e"}, {"iu", "o"}, {"un", "e"}};
    for (const auto& [written, nucleus] : kShortened) {
        if (final == written) {
            return std::string(nucleus);
        }
    }
    if (final == "-i") {
        return std::string(final);
    }
    std::string rest(final);
    for (const std::string_view medial : {"i", "u", "ü"}) {
        if (rest.size() > medial.size() && rest.starts_with(medial) &&
            std::string_view("aoeiuü").find(rest[medial.size()]) != std::string_view::npos) {
            rest.erase(0, medial.size());
            break;
        }
    }
    // The vowel the final starts with: a letter, or the two bytes of ü.
    return rest.starts_with("ü") ? std::string("ü") : rest.substr(0, 1);
}

std::string pinyinFinal(std::string_view syllable) {
    static constexpr std::pair<std::string_view, std::string_view> kSpelled[] = {
        {"yi", "i"},      {"ya", "ia"},   {"yo", "io"},     {"ye", "ie"},     {"yao", "iao"},
        {"you", "iu"},    {"yan", "ian"}, {"yin", "in"},    {"yang", "iang"}, {"ying", "ing"},
        {"yong", "iong"}, {"yu", "ü"},    {"yue", "üe"},    {"yuan", "üan"},  {"yun", "ün"},
        {"wu", "u"},      {"wa", "ua"},   {"wo", "uo"},     {"wai", "uai"},   {"wei", "ui"},
        {"wan", "uan"},   {"wen", "un"},  {"wang", "uang"}, {"weng", "ong"},
    };
    for (const auto& [spelled, final] : kSpelled) {
        if (syllable == spelled) {
            return std::string(final);
        }
    }
    for (const std::string_view initial : kInitials) {
        if (syllable.size() > initial.size() && syllable.starts_with(initial)) {
            std::string final(syllable.substr(initial.size()));
            const bool palatal = initial == "j" || initial == "q" || initial == "x";
            if (palatal && final.front() == 'u') {
                final.replace(0, 1, "ü");
            } else if (final == "i" && !palatal && initial != "b" && initial != "p" &&
                       initial != "m" && initial != "d" && initial != "t" && initial != "n" &&
                       initial != "l") {
                final = "-i"; // zi, ci, si, zhi, chi, shi, ri
            }
            return final;
        }
    }
    return std::string(syllable);
}

} // namespace wuge
