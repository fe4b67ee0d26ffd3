#include "reading/error.h"
#include "reading/gbk_text.h"
#include "reading/lookup_query.h"
#include "reading/name_reading.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <vector>

namespace {

using wuge::GbkString;
using wuge::Grid;
using wuge::utf8ToGbk;

// The lookups over in-memory tables, recording every find so tests can check keys and order.
class FakeQuery final : public wuge::LookupQuery {
public:
    using Row = std::map<std::string, GbkString>;

    std::map<GbkString, Row> strokes;
    std::map<std::int32_t, Row> numbers;
    std::map<GbkString, Row> combinations;
    std::vector<std::string> finds;
    bool closed = false;

    void findStrokes(const GbkString& key) override {
        finds.push_back("china:" + key);
        current_ = find(strokes, key);
    }
    void findNumber(std::int32_t number) override {
        finds.push_back("81shu:" + std::to_string(number));
        current_ = find(numbers, number);
    }
    void findCombination(const GbkString& key) override {
        finds.push_back("sancai:" + key);
        current_ = find(combinations, key);
    }
    GbkString field(std::string_view name) const override {
        if (!current_) {
            return {};
        }
        const auto it = current_->find(std::string(name));
        if (it == current_->end()) {
            throw wuge::Error("ADOQuery1: Field '" + std::string(name) + "' not found");
        }
        return it->second;
    }
    void close() override { closed = true; }

private:
    template <typename Key> static std::optional<Row> find(const std::map<Key, Row>& t, Key k) {
        const auto it = t.find(k);
        return it == t.end() ? std::nullopt : std::optional<Row>(it->second);
    }
    std::optional<Row> current_;
};

class RecordingSink final : public wuge::ReadingSink {
public:
    std::vector<std::string> events;

    void fullNameRead(const GbkString& fullName) override { events.push_back("name:" + fullName); }
    void verdictRead(Grid grid, const GbkString& verdict) override {
        events.push_back("verdict" + std::to_string(static_cast<int>(grid)) + ":" + verdict);
    }
    void readingsRead(const GbkString& fullName, const wuge::FiveReadings& readings) override {
        events.push_back("readings:" + fullName + ":" + readings[4].content);
    }
    void scoreRead(std::int32_t score) override {
        events.push_back("score:" + std::to_string(score));
    }
};

const GbkString kLi = utf8ToGbk("李");
const GbkString kMing = utf8ToGbk("明");
const GbkString kHua = utf8ToGbk("华");
const GbkString kWood = utf8ToGbk("木");
const GbkString kFire = utf8ToGbk("火");
const GbkString kEarth = utf8ToGbk("土");

// A verdict that tells the number it belongs to: its digits in Chinese (8 reads 八, 15 一五).
GbkString v(std::int32_t n) {
    static const char* const kDigits[] = {"零", "一", "二", "三", "四",
                                          "五", "六", "七", "八", "九"};
    std::string verdict;
    for (const char digit : std::to_string(n)) {
        verdict += kDigits[digit - '0'];
    }
    return utf8ToGbk(verdict);
}

// Every number n reads verdict v(n), score n, element 木 for even and 火 for odd numbers.
class NameReading : public ::testing::Test {
protected:
    void SetUp() override {
        query.strokes[kLi] = {{"BH", "7"}};
        query.strokes[kMing] = {{"BH", "8"}};
        query.strokes[kHua] = {{"BH", "14"}};
        for (std::int32_t n = 0; n <= 81; ++n) {
            query.numbers[n] = {{"JX", v(n)},
                                {"FS", std::to_string(n)},
                                {"wuxing", n % 2 == 0 ? kWood : kFire},
                                {"content", "c" + std::to_string(n)}};
        }
        for (const auto& a : {kWood, kFire}) {
            for (const auto& b : {kWood, kFire}) {
                for (const auto& c : {kWood, kFire}) {
                    query.combinations[GbkString(a).append(b).append(c)] = {{"JX", utf8ToGbk("吉")},
                                                                            {"FS", "40"}};
                }
            }
        }
    }

    wuge::TNameReading read(const GbkString& surname, const GbkString& given) {
        return wuge::readName(surname, given, query, sink);
    }

    // The keys looked up in the stroke table, in order.
    std::vector<std::string> strokeKeys() const {
        std::vector<std::string> keys;
        for (const auto& find : query.finds) {
            if (find.starts_with("china:")) {
                keys.push_back(find.substr(6));
            }
        }
        return keys;
    }

    FakeQuery query;
    RecordingSink sink;
};

TEST_F(NameReading, OneCharacterGivenNameInFullOrder) {
    const auto result = read(kLi, kMing);
    EXPECT_EQ(result.grids, (wuge::TFiveGrids{8, 15, 9, 1, 15}));
    EXPECT_EQ(query.finds, (std::vector<std::string>{"china:" + kLi, "china:" + kMing, "81shu:8",
                                                     "81shu:15", "81shu:9", "81shu:1", "81shu:15",
                                                     "sancai:" + kWood + kFire + kFire}));
    EXPECT_EQ(sink.events, (std::vector<std::string>{
                               "name:" + kLi + kMing, "verdict0:" + v(8), "verdict1:" + v(15),
                               "verdict2:" + v(9), "verdict3:" + v(1), "verdict4:" + v(15),
                               "readings:" + kLi + kMing + ":c15", "score:18"}));
    EXPECT_EQ(result.sancaiKey, kWood + kFire + kFire);
    EXPECT_EQ(result.sancaiScore, 40);
    EXPECT_EQ(result.readings[2].content, "c9");
    EXPECT_EQ(result.score, 18); // 0.72 + 3.3 + 1.44 + 0.09 + 3.3 + 8.8 = 17.65
    EXPECT_TRUE(query.closed);
}

TEST_F(NameReading, SplitsTheGivenNameOnBytes) {
    query.strokes[utf8ToGbk("欧阳")] = {{"BH", "32"}};
    query.strokes["a"] = {{"BH", "1"}};
    query.strokes[""] = {{"BH", "1"}}; // the empty key, as a table might hold it
    const struct {
        GbkString surname;
        GbkString given;
        std::vector<std::string> strokeFinds;
        wuge::TFiveGrids grids;
    } cases[] = {
        {kLi, kMing + kHua, {kLi, kMing, kHua}, {8, 15, 22, 14, 29}},
        {kLi, kMing + kHua + kLi, {kLi, kMing, kHua}, {8, 15, 22, 14, 29}}, // third ignored
        {" " + kLi + "\t", kMing, {kLi, kMing}, {8, 15, 9, 1, 15}},         // surname trimmed
        {utf8ToGbk("欧阳"), kMing, {utf8ToGbk("欧阳"), kMing}, {33, 40, 9, 1, 40}},
        {kLi, "", {kLi, "", ""}, {8, 8, 2, 1, 9}},
        {kLi, "a", {kLi, "a", ""}, {8, 8, 2, 1, 9}},
    };
    for (const auto& c : cases) {
        query.finds.clear();
        const auto result = read(c.surname, c.given);
        std::vector<std::string> strokeFinds;
        for (const auto& find : query.finds) {
            if (find.starts_with("china:")) {
                strokeFinds.push_back(find.substr(6));
            }
        }
        EXPECT_EQ(strokeFinds, c.strokeFinds) << c.given;
        EXPECT_EQ(result.grids, c.grids) << c.given;
        EXPECT_EQ(result.fullName, c.surname + c.given);
    }
}

TEST_F(NameReading, OneCharacterTypedWithABlankTakesTheTwoPartForm) {
    // " 明" is three bytes: the parts " \xC3" and "\xF7" cut the character apart.
    EXPECT_THROW(read(kLi, " " + kMing), wuge::Error);
    EXPECT_EQ(query.finds, (std::vector<std::string>{"china:" + kLi, "china:" + kMing.substr(0, 1),
                                                     "china:" + kMing.substr(1)}));
    EXPECT_TRUE(sink.events.empty());
}

// Each failure stops the reading at its own step; the sink keeps what it was told before, and
// the lookup result is closed all the same.
TEST_F(NameReading, StopsAtTheStepThatFails) {
    const struct {
        const char* what;
        void (*breakIt)(FakeQuery&);
        std::string message;
        std::vector<std::string> events;
    } cases[] = {
        {"surname unknown",
         [](FakeQuery& q) { q.strokes.erase(kLi); },
         "'' is not a valid integer value",
         {}},
        {"stroke count not a number",
         [](FakeQuery& q) {
             q.strokes[kMing] = {{"BH", "12.5"}};
         },
         "'12.5' is not a valid integer value",
         {}},
        {"number missing",
         [](FakeQuery& q) { q.numbers.erase(9); },
         "'' is not a valid integer value",
         {"name:" + kLi + kMing, "verdict0:" + v(8), "verdict1:" + v(15), "verdict2:"}},
        {"score not a number",
         [](FakeQuery& q) { q.numbers[15]["FS"] = "x"; },
         "'x' is not a valid integer value",
         {"name:" + kLi + kMing, "verdict0:" + v(8), "verdict1:" + v(15)}},
        {"content column missing",
         [](FakeQuery& q) { q.numbers[8].erase("content"); },
         "ADOQuery1: Field 'content' not found",
         {"name:" + kLi + kMing, "verdict0:" + v(8)}},
        {"verdict column missing",
         [](FakeQuery& q) { q.numbers[8].erase("JX"); },
         "ADOQuery1: Field 'JX' not found",
         {"name:" + kLi + kMing}},
        {"combination missing",
         [](FakeQuery& q) { q.combinations.clear(); },
         "'' is not a valid integer value",
         {"name:" + kLi + kMing, "verdict0:" + v(8), "verdict1:" + v(15), "verdict2:" + v(9),
          "verdict3:" + v(1), "verdict4:" + v(15)}},
        {"combination verdict column missing",
         [](FakeQuery& q) { q.combinations[kWood + kFire + kFire].erase("JX"); },
         "ADOQuery1: Field 'JX' not found",
         {"name:" + kLi + kMing, "verdict0:" + v(8), "verdict1:" + v(15), "verdict2:" + v(9),
          "verdict3:" + v(1), "verdict4:" + v(15)}},
        // What 起名 refuses in a table the reading refuses too, at the cell, naming it.
        {"score below 0",
         [](FakeQuery& q) { q.numbers[15]["FS"] = "-2147483648"; },
         "参考数据表 81shu 中“15”一行的 FS 列：“-2147483648”不是 0 到 100 的分数",
         {"name:" + kLi + kMing, "verdict0:" + v(8), "verdict1:" + v(15)}},
        {"score above 100",
         [](FakeQuery& q) { q.numbers[8]["FS"] = "2147483647"; },
         "参考数据表 81shu 中“8”一行的 FS 列：“2147483647”不是 0 到 100 的分数",
         {"name:" + kLi + kMing, "verdict0:" + v(8)}},
        {"no verdict",
         [](FakeQuery& q) { q.numbers[9]["JX"] = "\n"; },
         "参考数据表 81shu 中“9”一行的 JX 列：“\n”不是吉凶的断语",
         {"name:" + kLi + kMing, "verdict0:" + v(8), "verdict1:" + v(15)}},
        {"no stroke count",
         [](FakeQuery& q) {
             q.strokes[kMing] = {{"BH", "0"}};
         },
         "参考数据表 china 中“明”一行的 BH 列：“0”不是笔画数（至少是 1）",
         {}},
        {"a negative stroke count",
         [](FakeQuery& q) {
             q.strokes[kLi] = {{"BH", "-3"}};
         },
         "参考数据表 china 中“李”一行的 BH 列：“-3”不是笔画数（至少是 1）",
         {}},
        {"an interpretation far beyond any real one",
         [](FakeQuery& q) { q.numbers[9]["content"] = std::string(65537, 'x'); },
         "参考数据表 81shu 中“9”一行的 content 列：长 65537 字节，远超任何真实的文字，文件已损坏",
         {"name:" + kLi + kMing, "verdict0:" + v(8), "verdict1:" + v(15), "verdict2:" + v(9)}},
        {"combination score above 100",
         [](FakeQuery& q) { q.combinations[kWood + kFire + kFire]["FS"] = "101"; },
         "参考数据表 sancai 中“木火火”一行的 FS 列：“101”不是 0 到 100 的分数",
         {"name:" + kLi + kMing, "verdict0:" + v(8), "verdict1:" + v(15), "verdict2:" + v(9),
          "verdict3:" + v(1), "verdict4:" + v(15)}},
    };
    for (const auto& c : cases) {
        SetUp();
        sink.events.clear();
        query.closed = false;
        c.breakIt(query);
        try {
            read(kLi, kMing);
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const wuge::Error& error) {
            EXPECT_EQ(wuge::gbkToUtf8(error.what()), c.message) << c.what;
        }
        EXPECT_EQ(sink.events, c.events) << c.what;
        EXPECT_TRUE(query.closed) << c.what << ": the failed reading left its result open";
    }
}

TEST_F(NameReading, BothGivenNameLookupsComeBeforeEitherConversion) {
    // Both parts fail: the first part's failure is raised, whatever the compiler.
    query.strokes.erase(kMing);
    query.strokes[kHua] = {{"BH", "12.5"}};
    try {
        read(kLi, kMing + kHua);
        ADD_FAILURE() << "no failure";
    } catch (const wuge::Error& error) {
        EXPECT_STREQ(error.what(), "'' is not a valid integer value");
    }
    EXPECT_EQ(query.finds,
              (std::vector<std::string>{"china:" + kLi, "china:" + kMing, "china:" + kHua}));
}

// The standard rules change the grid numbers and nothing else: for 李明 only the outer grid
// differs (2 instead of 1), and every lookup and step of the sink follows as before.
TEST_F(NameReading, StandardRulesChangeOnlyTheGridNumbers) {
    read(kLi, kMing);
    const auto programFinds = query.finds;
    const auto programEvents = sink.events;
    query.finds.clear();
    sink.events.clear();

    const auto standard = wuge::readName(kLi, kMing, query, sink, wuge::GridRules::Standard);
    auto expectedFinds = programFinds;
    std::ranges::replace(expectedFinds, std::string("81shu:1"), std::string("81shu:2"));
    auto expectedEvents = programEvents;
    std::ranges::replace(expectedEvents, std::string("verdict3:" + v(1)),
                         std::string("verdict3:" + v(2)));
    EXPECT_EQ(standard.grids, (wuge::TFiveGrids{8, 15, 9, 2, 15}));
    EXPECT_EQ(query.finds, expectedFinds);
    EXPECT_EQ(sink.events, expectedEvents);
    EXPECT_TRUE(query.closed);
}

// Under the standard rules the surname is split on bytes like the given name: each character is
// its own key, never the surname as a whole.
TEST_F(NameReading, StandardRulesLookUpEachSurnameCharacter) {
    const GbkString ou = utf8ToGbk("欧");
    const GbkString yang = utf8ToGbk("阳");
    query.strokes[ou] = {{"BH", "15"}};
    query.strokes[yang] = {{"BH", "17"}};
    query.strokes[ou + yang] = {{"BH", "99"}}; // the key of the program's rules, unused here
    query.strokes[""] = {{"BH", "1"}};
    const struct {
        GbkString surname;
        GbkString given;
        std::vector<std::string> strokeFinds;
        wuge::TFiveGrids grids;
    } cases[] = {
        {kLi, kMing + kHua, {kLi, kMing, kHua}, {8, 15, 22, 15, 29}},
        {ou + yang, kMing, {ou, yang, kMing}, {32, 25, 9, 16, 40}},
        {ou + yang, kMing + kHua, {ou, yang, kMing, kHua}, {32, 25, 22, 29, 54}},
        {ou + yang + kLi, kMing, {ou, yang, kMing}, {32, 25, 9, 16, 40}}, // third ignored
        {"", kMing, {"", "", kMing}, {2, 9, 9, 2, 10}},
    };
    for (const auto& c : cases) {
        query.finds.clear();
        const auto result =
            wuge::readName(c.surname, c.given, query, sink, wuge::GridRules::Standard);
        EXPECT_EQ(strokeKeys(), c.strokeFinds) << c.surname;
        EXPECT_EQ(result.grids, c.grids) << c.surname;
        EXPECT_EQ(result.fullName, c.surname + c.given);
    }
}

// A surname typed with a blank is three bytes: under the standard rules it takes the two-part
// form, cut where the bytes fall, and both parts are looked up before either is converted.
TEST_F(NameReading, SurnameTypedWithABlankUnderStandardRules) {
    const struct {
        GbkString surname;
        std::vector<std::string> finds;
    } cases[] = {
        {" " + kLi, {"china:" + kLi.substr(0, 1), "china:" + kLi.substr(1)}},
        {kLi + "\t", {"china:" + kLi, "china:"}},
    };
    for (const auto& c : cases) {
        query.finds.clear();
        EXPECT_THROW(wuge::readName(c.surname, kMing, query, sink, wuge::GridRules::Standard),
                     wuge::Error);
        EXPECT_EQ(query.finds, c.finds) << c.surname;
    }
    EXPECT_TRUE(sink.events.empty());
}

TEST_F(NameReading, NumbersAreLookedUpUnreduced) {
    query.strokes[kHua] = {{"BH", "70"}};
    EXPECT_THROW(read(kLi, kHua + kMing), wuge::Error); // total 85 is past the table
    EXPECT_EQ(query.finds.back(), "81shu:85");
    EXPECT_EQ(sink.events.back(), "verdict4:");
}

} // namespace
