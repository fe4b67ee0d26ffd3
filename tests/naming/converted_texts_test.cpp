#include "naming/converted_texts.h"
#include "reading/gbk_text.h"
#include "reading/utf8_text.h"

#include <gtest/gtest.h>

namespace wuge {
namespace {

// A list of two candidates and nothing to rank: the texts take only its surname and candidates.
SuggestionList listOf(const GbkString& surname, const std::string& surnamePinyin,
                      std::array<GbkString, 2> characters, std::array<std::string, 2> pinyins,
                      std::size_t length) {
    SuggestionList::Parts parts;
    parts.surname = surname;
    parts.surnamePinyin = surnamePinyin;
    parts.length = length;
    for (std::size_t i = 0; i < 2; ++i) {
        NameCandidate candidate;
        candidate.character = characters[i];
        candidate.pinyin = pinyins[i];
        candidate.meaning = "meaning\t" + std::to_string(i);
        parts.candidates.push_back(candidate);
    }
    return SuggestionList(std::move(parts));
}

// A name converted from its pieces reads as the name converted whole, also where a piece is no
// whole character and converted alone would read otherwise.
TEST(ConvertedTexts, PiecesGiveTheTextConvertedWhole) {
    const GbkString li = utf8ToGbk("李");
    const struct {
        const char* what;
        SuggestionList list;
    } cases[] = {
        {"whole characters",
         listOf(li, "lǐ", {utf8ToGbk("嘉"), utf8ToGbk("文")}, {"jiā", "wén"}, 2)},
        {"one character", listOf(li, "lǐ", {utf8ToGbk("嘉"), ""}, {"jiā", ""}, 1)},
        // Alone each byte is no character; together they are 丂.
        {"a character split over two candidates",
         listOf(li, "lǐ", {"\x81", "\x40"}, {"a", "b"}, 2)},
        {"a surname ending in half a character",
         listOf("\xC0", "l", {"\xEE", "\xC0"}, {"a", "b"}, 2)},
    };
    const auto fromGbk = [](std::string_view gbk) { return withoutControls(gbkToUtf8(gbk)); };
    const auto fromUtf8 = [](std::string_view utf8) { return withoutControls(utf8); };
    for (const auto& c : cases) {
        ConvertedTexts texts(c.list, fromGbk, fromUtf8);
        const ListedName name{0, {0, 1}, nullptr};
        std::string shown = "before ";
        texts.appendName(shown, name);
        EXPECT_EQ(shown, "before " + fromGbk(c.list.fullNameOf(name))) << c.what;
        shown = "before ";
        texts.appendPinyin(shown, name);
        EXPECT_EQ(shown, "before " + fromUtf8(c.list.pinyinOf(name))) << c.what;
        EXPECT_EQ(texts.meaning(name, 0), "meaning\xEF\xBF\xBD"
                                          "0")
            << c.what;
    }
}

} // namespace
} // namespace wuge
