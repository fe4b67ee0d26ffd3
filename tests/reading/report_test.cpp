#include "reading/gbk_text.h"
#include "reading/report.h"

#include <gtest/gtest.h>

namespace {

using wuge::Grid;
using wuge::utf8ToGbk;

std::string utf8(const std::string& gbk) {
    return wuge::gbkToUtf8(gbk);
}

TEST(Report, Captions) {
    EXPECT_EQ(utf8(wuge::gridCaption(Grid::Heaven, utf8ToGbk("大吉"))), "天格：(大吉)");
    EXPECT_EQ(utf8(wuge::gridCaption(Grid::Total, "")), "总格：()");
    EXPECT_EQ(utf8(wuge::gridCaption(Grid::Outer, "<BR>")), "外格：(<BR>)");
    EXPECT_EQ(utf8(wuge::scoreCaption(7)), "得分：(7)");
    EXPECT_EQ(utf8(wuge::scoreCaption(-2147483647 - 1)), "得分：(-2147483648)");
    EXPECT_EQ(wuge::nameCaption(" \xC0\xEE \xC3\xF7"), " \xC0\xEE \xC3\xF7");
}

wuge::FiveReadings sampleReadings() {
    wuge::FiveReadings readings;
    const char* verdicts[] = {"大吉", "吉", "半吉", "凶", ""};
    for (std::size_t i = 0; i < readings.size(); ++i) {
        readings[i].JX = utf8ToGbk(verdicts[i]);
        readings[i].content = utf8ToGbk("释义") + std::to_string(i + 1);
    }
    return readings;
}

TEST(Report, NineteenLinesWithHeadingsInGridOrder) {
    const auto lines = wuge::reportLines(utf8ToGbk(" 李明"), sampleReadings());
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(utf8(lines[0]),
              " 李明的天格分析： （大吉） （天格乃祖先留下来的，其数理对人影响不大。）");
    EXPECT_EQ(utf8(lines[4]), " 李明的人格分析： （吉） （人格，又称\"主运\"，是整个姓名的中心点，"
                              "人一生的命运，均由此人格推断。）");
    EXPECT_EQ(utf8(lines[8]),
              " 李明的地格分析： （半吉） （称为\"前运\"，主管人中年以前的活动力）");
    EXPECT_EQ(utf8(lines[12]), " 李明的外格分析： （凶） （外格又称变格，影响人的社交能力、智慧等，"
                               "其数理不用重点去看。）");
    EXPECT_EQ(utf8(lines[16]), " 李明的总格分析： （） （又称\"后运\",主中年至晚年的命运。）");
    for (std::size_t grid = 0; grid < 5; ++grid) {
        EXPECT_EQ(lines[grid * 4 + 1], "");
        EXPECT_EQ(utf8(lines[grid * 4 + 2]), "释义" + std::to_string(grid + 1));
        if (grid < 4) {
            EXPECT_EQ(lines[grid * 4 + 3], "");
        }
    }
}

TEST(Report, TextEndsEveryLineWithCrLfAndTurnsMarkersIntoLf) {
    const struct {
        std::vector<std::string> lines;
        std::string text;
    } cases[] = {
        {{"one line"}, "one line\r\n"},
        {{"a", "", "b"}, "a\r\n\r\nb\r\n"},
        {{"a<BR>b"}, "a\nb\r\n"},
        {{"a<BR><BR>b"}, "a\n\nb\r\n"},
        {{"<BR", ">x"}, "<BR\r\n>x\r\n"},         // a marker never spans lines
        {{"<BR<BR>>"}, "<BR\n>\r\n"},             // no rescanning of replaced text
        {{"<br>", "<BR >"}, "<br>\r\n<BR >\r\n"}, // matched exactly as written
        {{}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wuge::reportText(c.lines), c.text);
    }
}

} // namespace
