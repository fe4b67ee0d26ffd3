#include "reading/error.h"
#include "reading/gbk_text.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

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

// A long text converts as its characters do one by one, however its convertible characters,
// characters without a GBK form and bytes that are no UTF-8 (or no GBK) follow each other.
TEST(GbkText, LongTextsConvertAsTheirCharactersDo) {
    const std::vector<std::string> good = {"李", "明", "a", " ", "（"};
    const std::vector<std::string> unconvertible = {"\xED\x95\x9C", "\xEF\xBF\xBD",
                                                    "\xF0\x9F\x98\x80"}; // 한, U+FFFD, emoji
    const std::vector<std::string> invalid = {"\xFF", "\xE6\x98", "\xC0\xAF"};
    const auto text = [](const std::vector<std::vector<std::string>>& kinds, std::size_t units) {
        std::vector<std::string> parts;
        std::mt19937 random(7);
        for (std::size_t i = 0; i < units; ++i) {
            const auto& kind = kinds[random() % kinds.size()];
            parts.push_back(kind[random() % kind.size()]);
        }
        return parts;
    };
    const auto joined = [](const std::vector<std::string>& parts,
                           const std::function<std::string(const std::string&)>& convert) {
        std::string all;
        for (const std::string& part : parts) {
            all += convert ? convert(part) : part;
        }
        return all;
    };
    const auto replacing = [](const std::string& utf8) {
        return wuge::utf8ToGbk(utf8, Unconvertible::Replace);
    };
    const struct {
        const char* what;
        std::vector<std::string> parts;
    } cases[] = {
        {"a run of unconvertible characters", text({unconvertible}, 5000)},
        {"a run of bytes that are no UTF-8", text({invalid}, 5000)},
        {"good and unconvertible characters", text({good, unconvertible}, 5000)},
        {"good characters and bad bytes", text({good, invalid}, 5000)},
        {"one bad character among many good ones",
         [&] {
             auto parts = text({good}, 3000);
             parts[1000] = unconvertible[0];
             return parts;
         }()},
        {"everything", text({good, unconvertible, invalid}, 5000)},
    };
    for (const auto& c : cases) {
        const std::string utf8 = joined(c.parts, {});
        EXPECT_EQ(wuge::utf8ToGbkForDisplay(utf8), joined(c.parts, wuge::utf8ToGbkForDisplay))
            << c.what;
        const auto firstInvalid = std::ranges::find_first_of(c.parts, invalid);
        if (firstInvalid == c.parts.end()) {
            EXPECT_EQ(replacing(utf8), joined(c.parts, replacing)) << c.what;
        }
        // Refused at the first bad character, by its name or by its place.
        const auto firstBad = std::ranges::find_if(c.parts, [&](const std::string& part) {
            return std::ranges::find(good, part) == good.end();
        });
        const std::string before = joined({c.parts.begin(), firstBad}, {});
        std::string expected;
        try {
            wuge::utf8ToGbk(before + *firstBad);
        } catch (const wuge::Error& error) {
            expected = error.what();
        }
        try {
            wuge::utf8ToGbk(utf8);
            ADD_FAILURE() << c.what << ": converted";
        } catch (const wuge::Error& error) {
            EXPECT_EQ(error.what(), expected) << c.what;
        }
    }

    // And GBK with bytes that are no GBK, one by one or in runs.
    const std::vector<std::string> gbkGood = {"\xC0\xEE", "a", "\xA3\xA8"};
    const std::vector<std::string> gbkBad = {"\xFF", "\x80"};
    for (const auto& parts : {text({gbkBad}, 5000), text({gbkGood, gbkBad}, 5000)}) {
        const auto toUtf8 = [](const std::string& gbk) { return wuge::gbkToUtf8(gbk); };
        EXPECT_EQ(toUtf8(joined(parts, {})), joined(parts, toUtf8));
    }
}

} // namespace
