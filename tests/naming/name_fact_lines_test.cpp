#include "naming/name_fact_lines.h"

#include <gtest/gtest.h>

namespace wuge {
namespace {

// A name whose fields need every kind of care: a counted form, a meaning holding a quotation
// mark and a comma, a character whose element is not placed, a source without an author.
NameDescription fixture() {
    NameDescription name;
    name.surname = "欧阳";
    name.givenName = "子衿";
    name.gender = "女";
    name.pinyin = "ou yang zi jin";
    name.score = 88;
    name.grids = TFiveGrids{24, 18, 13, 19, 37};
    name.verdicts = {"大吉", "吉", "大吉", "凶", "吉"};
    name.sancaiKey = "火金火";
    name.sancaiVerdict = "凶";
    name.strokes = {{"欧阳", 32, "歐陽"}, {"子", 3, ""}, {"衿", 10, ""}};
    name.meanings = {"有\"子\"的, 意思", ""};
    name.elements = {"水", ""};
    name.source = ClassicLine{"诗经", "子衿", "", "青青子衿，悠悠我心。"};
    return name;
}

TEST(NameFactLines, CsvHasABomCrLfAndQuotesOnlyWhereAFieldNeedsThem) {
    const std::string csv = namesCsv({fixture()});
    EXPECT_EQ(csv,
              "\xEF\xBB\xBF"
              "姓名,姓,名,性别,拼音,得分,天格,天格吉凶,人格,人格吉凶,地格,地格吉凶,外格,外格吉凶,"
              "总格,总格吉凶,三才,三才吉凶,笔画,寓意,出处\r\n"
              "欧阳子衿,欧阳,子衿,女,ou yang zi jin,88,24,大吉,18,吉,13,大吉,19,凶,37,吉,火金火,凶,"
              "欧阳 32（按歐陽计），子 3，衿 10,\"子：有\"\"子\"\"的, 意思\","
              "《子衿》（诗经）：青青子衿，悠悠我心。\r\n");
}

TEST(NameFactLines, LinesKeepTheWindowsOrderAndLeaveOutWhatIsNotKnown) {
    NameDescription name = fixture();
    std::vector<std::string> labels;
    for (const LabelledLine& line : descriptionLines(name)) {
        labels.push_back(line.label);
    }
    EXPECT_EQ(labels, descriptionLabels());
    EXPECT_EQ(descriptionLines(name).at(12).value, "子：水；衿：?");

    name.gender.clear();
    name.meanings = {"", ""};
    name.elements = {"", ""};
    name.source.reset();
    labels.clear();
    for (const LabelledLine& line : descriptionLines(name)) {
        labels.push_back(line.label);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"姓名", "拼音", "得分", "天格", "人格", "地格",
                                                "外格", "总格", "三才", "笔画"}));
}

} // namespace
} // namespace wuge
