// Whatever a file holds, one list of names costs a bounded time and memory: a pair of stroke
// counts whose grid numbers have no row is never read, and a pool of more distinct counts than
// any script has is refused at once instead of read pair by pair.
#include "naming/name_suggester.h"
#include "reading/error.h"
#include "reading/gbk_text.h"
#include "reading/lookup_query.h"
#include "refdata/suggestion_data.h"
#include "tests/support/error_of.h"
#include "tests/support/fixture_database.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace wuge;
using wuge::testing::errorOf;
using wuge::testing::FixtureDatabase;

// The lookups of another query, noting every key looked up in the stroke table.
class KeyNotingLookup final : public LookupQuery {
public:
    explicit KeyNotingLookup(LookupQuery& query) : query_(query) {}

    std::vector<GbkString> strokeKeys;

    void findStrokes(const GbkString& key) override {
        strokeKeys.push_back(key);
        query_.findStrokes(key);
    }
    void findNumber(std::int32_t number) override { query_.findNumber(number); }
    void findCombination(const GbkString& key) override { query_.findCombination(key); }
    GbkString field(std::string_view name) const override { return query_.field(name); }
    void close() override { query_.close(); }

private:
    LookupQuery& query_;
};

// Numbers 1 to `last`, all 吉 with score 80, and every combination of elements.
void addNumbersUpTo(FixtureDatabase& fixture, int last) {
    const char* elements[] = {"水", "木", "木", "火", "火", "土", "土", "金", "金", "水"};
    std::string sql = "BEGIN;";
    for (int id = 1; id <= last; ++id) {
        sql += "INSERT INTO \"81shu\" VALUES (" + std::to_string(id) + ", '吉', 80, '" +
               elements[id % 10] + "', '释义');";
    }
    for (const char* heaven : {"木", "火", "土", "金", "水"}) {
        for (const char* person : {"木", "火", "土", "金", "水"}) {
            for (const char* earth : {"木", "火", "土", "金", "水"}) {
                sql += std::string("INSERT INTO sancai VALUES ('") + heaven + person + earth +
                       "', '吉', 80);";
            }
        }
    }
    fixture.execute(sql + "COMMIT;");
}

// `count` characters that have a GBK form, each with strokes 1, 2, 3, … in turn, in the stroke
// table and the pool, and the surname 李 with 7.
std::vector<std::string> addCharacters(FixtureDatabase& fixture, std::size_t count) {
    std::vector<std::string> characters;
    fixture.addReadings({{"李", "lǐ"}});
    std::string sql = "BEGIN; INSERT INTO china VALUES ('李', 7);";
    for (char32_t c = 0x4E00; characters.size() < count; ++c) {
        const std::string utf8{static_cast<char>(0xE0 | (c >> 12)),
                               static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                               static_cast<char>(0x80 | (c & 0x3F))};
        if (utf8 == "李" || utf8ToGbk(utf8, Unconvertible::Replace).size() != 2) {
            continue;
        }
        characters.push_back(utf8);
        const std::string strokes = std::to_string(characters.size());
        const char lastLetter = static_cast<char>('a' + characters.size() % 26);
        sql.append("INSERT INTO china VALUES ('").append(utf8).append("', ").append(strokes);
        sql.append(");INSERT INTO name_characters VALUES ('").append(utf8).append("', 'ba");
        sql.append(1, lastLetter)
            .append("', '中', 'either', 2, 'general', '寓意', 0, '', 'plain', "
                    "'full');");
    }
    fixture.execute(sql + "COMMIT;");
    return characters;
}

SuggestionRequest twoCharacterNamesFor(const char* surname) {
    SuggestionRequest request;
    request.surname = utf8ToGbk(surname);
    request.goodGridsOnly = false;
    request.mixedTones = false;
    return request;
}

// 李 7 with the counts 1, 2 and 3 gives numbers up to 13; with the fourth, 40 strokes, every
// pair that holds it has an earth of 41 or more, and the table ends at 40.
TEST(BoundedSuggestions, APairWhoseNumbersHaveNoRowIsNeverRead) {
    FixtureDatabase fixture;
    addNumbersUpTo(fixture, 40);
    const std::vector<std::string> characters = addCharacters(fixture, 3);
    fixture.addStrokes({{"乾", "40"}});
    fixture.addNameCharacters({{"乾", "qián", "中"}});
    SuggestionData data =
        loadSuggestionData({fixture.path().string(), wuge::testing::kFixturePassword});
    KeyNotingLookup lookup(data.lookup);
    NameSuggester suggester(data.pool, lookup);
    lookup.strokeKeys.clear(); // the suggester's own look at its pool

    const SuggestionList list = suggester.suggest(twoCharacterNamesFor("李"));
    EXPECT_GT(list.size(), 0U);
    EXPECT_EQ(std::ranges::count(lookup.strokeKeys, utf8ToGbk("乾")), 0);
    for (const std::string& character : characters) {
        EXPECT_GT(std::ranges::count(lookup.strokeKeys, utf8ToGbk(character)), 0) << character;
    }
}

// The crafted file: 2,610 distinct stroke counts and numbers up to 6,000 would take millions of
// readings and gigabytes. The list ends at once with a message instead.
TEST(BoundedSuggestions, MoreDistinctStrokeCountsThanAnyScriptHasAreRefused) {
    FixtureDatabase fixture;
    addNumbersUpTo(fixture, 6000);
    addCharacters(fixture, 2610);
    SuggestionData data =
        loadSuggestionData({fixture.path().string(), wuge::testing::kFixturePassword});
    NameSuggester suggester(data.pool, data.lookup);
    EXPECT_EQ(gbkToUtf8(errorOf([&] { suggester.suggest(twoCharacterNamesFor("李")); })),
              "参考数据里起名用的字有 2610 种不同的笔画数，远多于真实的字（至多 128 种）："
              "文件已损坏，请换用新版的 wugeshu.dat");
}

} // namespace
