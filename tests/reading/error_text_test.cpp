#include "reading/error_text.h"
#include "reading/gbk_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ErrorText, AppendsAPeriodAfterCharactersThatSortAfterIt) {
    const struct {
        std::string message;
        std::string shown;
    } cases[] = {
        {"'' is not a valid integer value", "'' is not a valid integer value."},
        {"unable to open database file", "unable to open database file."},
        {"value 7", "value 7."},
        {"ends with a period.", "ends with a period."},
        {"ends with a bang!", "ends with a bang!"},
        {"ends with a blank ", "ends with a blank "},
        {"ends with a dash-", "ends with a dash-"},
        {"slash/", "slash/."},
        {"", ""},
        {wuge::utf8ToGbk("无法解析"), wuge::utf8ToGbk("无法解析.")},
        {wuge::utf8ToGbk("已结束。"), wuge::utf8ToGbk("已结束。.")}, // full-width: a GBK character
        {"a\x81", "a\x81."}, // a lone lead byte at the end is a character of its own
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wuge::errorBoxText(c.message), c.shown) << c.message;
    }
}

} // namespace
