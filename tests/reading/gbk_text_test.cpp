#include "reading/error.h"
#include "reading/gbk_text.h"

#include <gtest/gtest.h>

namespace {

using wuge::Unconvertible;

TEST(GbkText, TrimRemovesControlBytesAndBlanksOnly) {
    const struct {
        std::string text;
        std::string trimmed;
    } cases[] = {
        {"", ""},
        {" \t\r\n", ""},
        {std::string("\0\x01 ab \x1F", 7), "ab"},
        {" a b ", "a b"},
        {"\xC0\xEE ", "\xC0\xEE"}, // 李: both bytes above 32, never cut
        {"\x7F!", "\x7F!"},        // DEL is not a control byte here
        {"\xA1\xA1", "\xA1\xA1"},  // the full-width blank stays
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wuge::trimControls(c.text), c.trimmed);
    }
}

TEST(GbkText, ConvertsBothWays) {
    const std::string utf8 = "李明 abc（）：";
    const std::string gbk = "\xC0\xEE\xC3\xF7 abc\xA3\xA8\xA3\xA9\xA3\xBA";
    EXPECT_EQ(wuge::utf8ToGbk(utf8), gbk);
    EXPECT_EQ(wuge::gbkToUtf8(gbk), utf8);
    EXPECT_TRUE(wuge::isValidGbk(gbk));
}

TEST(GbkText, RefusesACharacterWithoutGbkFormByName) {
    try {
        wuge::utf8ToGbk("李\xF0\x9F\x98\x80");
        FAIL() << "an emoji was converted";
    } catch (const wuge::Error& error) {
        const std::string message = wuge::gbkToUtf8(error.what());
        EXPECT_NE(message.find("U+1F600"), std::string::npos) << message;
    }
    EXPECT_EQ(wuge::utf8ToGbk("a\xF0\x9F\x98\x80z", Unconvertible::Replace), "a?z");
}

TEST(GbkText, RefusesInvalidUtf8EvenWhenReplacing) {
    for (const std::string bad : {"\xFF", "a\xC3", "\xED\xA0\x80", "\xC0\x80"}) {
        EXPECT_THROW(wuge::utf8ToGbk(bad, Unconvertible::Replace), wuge::Error) << bad;
    }
}

TEST(GbkText, InvalidGbkIsReplacedOrRefused) {
    const std::string halfCharacter = "a\xC0";
    EXPECT_FALSE(wuge::isValidGbk(halfCharacter));
    EXPECT_EQ(wuge::gbkToUtf8(halfCharacter), "a\xEF\xBF\xBD");
    EXPECT_THROW(wuge::gbkToUtf8(halfCharacter, Unconvertible::Fail), wuge::Error);
    EXPECT_FALSE(wuge::isValidGbk("\xFF\xFF"));
    EXPECT_TRUE(wuge::isValidGbk(""));
}

} // namespace
