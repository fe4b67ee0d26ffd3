#include "reading/error.h"
#include "reading/gbk_text.h"
#include "reading/lookup_query.h"
#include "reading/reading_hint.h"
#include "reading/user_text.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using wuge::GbkString;
using wuge::GridRules;

// Stroke counts by key (UTF-8); a key not in the table has none, and "x" is a count that is no
// number. A broken table fails every lookup, as a file that cannot be opened does.
class StrokesTable final : public wuge::LookupQuery {
public:
    explicit StrokesTable(bool broken = false) : broken_(broken) {}

    void findStrokes(const GbkString& key) override {
        if (broken_) {
            throw wuge::Error("file is not a database");
        }
        const auto found = kCounts.find(wuge::gbkToUtf8(key));
        count_ = found == kCounts.end() ? GbkString() : found->second;
    }
    void findNumber(std::int32_t /*number*/) override {}
    void findCombination(const GbkString& /*key*/) override {}
    GbkString field(std::string_view /*name*/) const override { return count_; }
    void close() override {}

private:
    inline static const std::map<std::string, GbkString> kCounts{
        {"李", "7"}, {"明", "8"}, {"欧阳", "23"}, {"欧", "8"}, {"阳", "12"}, {"坏", "x"}};
    bool broken_;
    GbkString count_;
};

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
    // Nothing but the data is wrong with the name; the failure itself tells why.
    EXPECT_THROW(wuge::suggestionProblem("李", "明", "", broken, GridRules::Program), wuge::Error);
}

TEST(ReadingHint, QuotesEightCharactersAtMostWithPairsCountedOnce) {
    std::string nine;
    for (int i = 0; i < 9; ++i) {
        nine += "😀";
    }
    EXPECT_EQ(wuge::quotedText(nine), "“" + nine.substr(0, nine.size() - 4) + "…”");
    EXPECT_EQ(wuge::quotedText("12345678"), "“12345678”");
}

struct FieldsCase {
    std::string surname;
    std::string fixed;
    std::string excluded;
    std::string problem;
};

TEST(SuggestionProblem, SaysWhy起名CannotUseItsFields) {
    const std::vector<FieldsCase> cases{
        {" ", "", "", "请填写姓。"},
        {"\u3000", "", "", "请填写姓。"}, // an ideographic space is no surname either
        {"李", "", "", ""},
        {"李😀", "", "", "姓“李😀”中的“😀”不在本程序的字库里，请换一个字。"},
        {"龘", "", "", "姓“龘”中有参考数据里没有的字，请换用常用汉字。"},
        {"李", "한", "", "辈分字中的“한”不在本程序的字库里，请换一个字。"},
        {"李", "", "美丽😀", "不用的字中的“😀”不在本程序的字库里，请换一个字。"},
        {"李", "a", "", "辈分字须是一个汉字。"},
        {"李", "明明", "", "辈分字须是一个汉字。"},
        {"李", " 明 ", "", ""},
        {"李", "鑫", "", "辈分字“鑫”不在参考数据中"},
        // What is typed is judged before the data: a field the data cannot help with first.
        {"龘", "a", "", "辈分字须是一个汉字。"},
    };
    for (const FieldsCase& c : cases) {
        StrokesTable table;
        EXPECT_EQ(
            wuge::suggestionProblem(c.surname, c.fixed, c.excluded, table, GridRules::Program),
            c.problem)
            << c.surname << " " << c.fixed << " " << c.excluded;
    }
}

} // namespace
