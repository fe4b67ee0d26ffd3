#include "naming/character_readings.h"
#include "reading/gbk_text.h"

#include <gtest/gtest.h>

namespace {

// The readings come a row for each reading with its characters; they are asked a GBK
// character at a time.
TEST(CharacterReadings, ReadEachCharacterOfItsRowByItsFirstReading) {
    wuge::CharacterReadings readings;
    readings.add("lǐ", "李里理");
    readings.add("dān", "单丹");
    readings.add("shàn", "单");       // a second reading of 单 is not the one kept
    readings.add("wáng", "王\xFF明"); // a broken byte ends the row's characters
    readings.add("yī", "𠀀一");       // beyond the plane no GBK character reaches
    const struct {
        std::string gbk;
        const char* pinyin; // nullptr: no reading
    } cases[] = {
        {wuge::utf8ToGbk("李"), "lǐ"},
        {wuge::utf8ToGbk("理"), "lǐ"},
        {wuge::utf8ToGbk("单"), "dān"},
        {wuge::utf8ToGbk("王"), "wáng"},
        {wuge::utf8ToGbk("一"), "yī"},
        {wuge::utf8ToGbk("明"), nullptr},
        {wuge::utf8ToGbk("张"), nullptr},
        {wuge::utf8ToGbk("李里"), nullptr},
        {"", nullptr},
        {"\xFF", nullptr},
    };
    for (const auto& c : cases) {
        const std::string* found = readings.find(c.gbk);
        if (c.pinyin == nullptr) {
            EXPECT_EQ(found, nullptr) << wuge::gbkToUtf8(c.gbk);
        } else {
            ASSERT_NE(found, nullptr) << wuge::gbkToUtf8(c.gbk);
            EXPECT_EQ(*found, c.pinyin);
        }
        EXPECT_EQ(readings.contains(c.gbk), c.pinyin != nullptr);
    }
}

TEST(CharacterReadings, NoneBeforeTheFirst) {
    EXPECT_EQ(wuge::CharacterReadings().find(wuge::utf8ToGbk("李")), nullptr);
}

} // namespace
