#include "naming/suggestion_hint.h"
#include "reading/error.h"
#include "tests/support/strokes_table.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using wuge::GridRules;
using wuge::testing::StrokesTable;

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

TEST(SuggestionProblem, FailsWhenTheDataCannotBeAsked) {
    StrokesTable broken(true);
    // Nothing but the data is wrong with the fields; the failure itself tells why.
    EXPECT_THROW(wuge::suggestionProblem("李", "明", "", broken, GridRules::Program), wuge::Error);
}

} // namespace
