#include "reading/error.h"
#include "reading/gbk_text.h"
#include "reading/lookup_query.h"
#include "reading/reading_hint.h"
#include "reading/user_text.h"
#include "tests/support/strokes_table.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using wuge::GridRules;
using wuge::testing::StrokesTable;

struct HintCase {
    std::string surname;
    std::string given;
    GridRules rules;
    std::string hint;
};

TEST(ReadingHint, NamesWhatIsWrongWithTheTypedNameOrTheData) {
    const std::vector<HintCase> cases{
        {"", " ", GridRules::Program, "请输入姓和名字。"},
        {"\t", "明", GridRules::Program, "请输入姓。"},
        {"李", "\n", GridRules::Program, "请输入名字。"},
        {"李", "明", GridRules::Program, ""},
        {" 欧阳 ", "明", GridRules::Program, ""},
        {"欧阳", "明", GridRules::Standard, ""},
        {"李", "明😀", GridRules::Program, "名“明😀”中的“😀”不在本程序的字库里，请换一个字。"},
        {"한李", "明", GridRules::Standard, "姓“한李”中的“한”不在本程序的字库里，请换一个字。"},
        {"司马", "明", GridRules::Program, "姓“司马”中有参考数据里没有的字，请换用常用汉字。"},
        // The program's rules look a surname up whole, the standard rules character by character.
        {"欧李", "明", GridRules::Program,
         "姓“欧李”不是已知的姓，请检查是否写对（名字的字请写在名字一栏）。"},
        {"欧阳明", "明", GridRules::Program,
         "姓“欧阳明”不是已知的姓，请检查是否写对（名字的字请写在名字一栏）。"},
        {"欧阳鑫", "明", GridRules::Program, "姓“欧阳鑫”中有参考数据里没有的字，请换用常用汉字。"},
        {"欧李", "明", GridRules::Standard, ""},
        {"李", "明鑫", GridRules::Program, "名“明鑫”中有参考数据里没有的字，请换用常用汉字。"},
        {"李", "明明鑫", GridRules::Program, ""}, // a reading counts two characters of a given name
        {"坏", "明", GridRules::Program, "参考数据里“坏”的笔画数有误，请换用完好的 wugeshu.dat。"},
        {"李", "明明明明明明明明明😀", GridRules::Program,
         "名“明明明明明明明明…”中的“😀”不在本程序的字库里，请换一个字。"},
        {"李", "明\xff", GridRules::Program,
         "名“明\uFFFD”中的“\uFFFD”不在本程序的字库里，请换一个字。"},
    };
    for (const HintCase& c : cases) {
        StrokesTable table;
        EXPECT_EQ(wuge::failedReadingHint(c.surname, c.given, table, c.rules), c.hint)
            << c.surname << " " << c.given;
    }
}

TEST(ReadingHint, SaysNothingWhenTheDataCannotBeAsked) {
    StrokesTable broken(true);
    EXPECT_EQ(wuge::failedReadingHint("李", "明", broken, GridRules::Program), "");
    EXPECT_EQ(wuge::surnameHint("李", broken, GridRules::Program), "");
}

TEST(ReadingHint, QuotesEightCharactersAtMostWithPairsCountedOnce) {
    std::string nine;
    for (int i = 0; i < 9; ++i) {
        nine += "😀";
    }
    EXPECT_EQ(wuge::quotedText(nine), "“" + nine.substr(0, nine.size() - 4) + "…”");
    EXPECT_EQ(wuge::quotedText("12345678"), "“12345678”");
}

} // namespace
