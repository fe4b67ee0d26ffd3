// What 起名 takes from the classics as the builder wrote it: the mined pairs kept for the
// characters the pool takes, the reviewed names with the line their row names, and files of an
// older form refused with the messages the other tables give.
#include "naming/classic_sources.h"
#include "reading/error.h"
#include "reading/gbk_text.h"
#include "refdata/classics_loader.h"
#include "refdata/sqlite_connection.h"
#include "refdata/suggestion_data.h"
#include "tests/support/fixture_database.h"
#include "tests/support/name_pool_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace wuge {
namespace {

using testing::FixtureDatabase;
using testing::kFixturePassword;

SuggestionData load(const FixtureDatabase& fixture) {
    return loadSuggestionData({fixture.path().string(), kFixturePassword});
}

using Source = std::tuple<char32_t, char32_t, std::string>; // the pair and its line

std::vector<Source> sourcesOf(const ClassicSources& sources) {
    std::vector<Source> pairs;
    sources.forEachPair([&](char32_t first, char32_t second, const ClassicLine& line) {
        pairs.emplace_back(first, second, line.line);
    });
    return pairs;
}

// 明华|佳静 and 静文|明丽 read in feet of two; 佳 is refused (its reading is broken), so 佳静
// has no source, and 华佳 straddles two feet whatever the pool holds.
TEST(ClassicSourcesLoader, PairsOfARefusedCharacterGoAsIfTheLinesWereMinedWithoutIt) {
    FixtureDatabase fixture;
    testing::addNamePool(fixture);
    fixture.execute("UPDATE name_characters SET pinyin = '' WHERE CNword = '佳'");
    fixture.addClassics({{"诗经", "甲", "", "明华佳静，静文明丽。"}, {"楚辞", "乙", "", "华文"}});
    const SuggestionData data = load(fixture);
    std::set<char32_t> taken;
    for (const PoolCharacter& character : data.pool.characters) {
        taken.insert(character.codePoint);
    }
    EXPECT_FALSE(taken.contains(U'佳'));
    SqliteConnection connection(fixture.path().string(), SqliteConnection::Mode::ReadOnly);
    connection.setKey(kFixturePassword);
    const ClassicSources minedOverThePool(loadClassics(connection),
                                          [&](char32_t c) { return taken.contains(c); });
    const std::vector<Source> expected = sourcesOf(minedOverThePool);
    EXPECT_EQ(sourcesOf(data.pool.classics), expected);
    EXPECT_EQ(expected, (std::vector<Source>{{U'华', U'文', "华文"},
                                             {U'明', U'丽', "明华佳静，静文明丽。"},
                                             {U'明', U'华', "明华佳静，静文明丽。"},
                                             {U'静', U'文', "明华佳静，静文明丽。"}}));
}

// The builder writes the line a reviewed name stands in; a row whose line is not of its poem,
// holds no such pair or is missing is left out with the message of a name outside its poem.
TEST(ClassicSourcesLoader, AReviewedNameTakesTheLineItsRowNamesWhenItHoldsTheName) {
    FixtureDatabase fixture;
    testing::addNamePool(fixture);
    fixture.addClassics({{"诗经", "甲", "", "明华佳静"}, {"诗经", "乙", "", "文华"}});
    fixture.execute("INSERT INTO classic_names VALUES"
                    " ('佳静', '女', '诗经', '甲', '', '静好', 1),"
                    " ('文华', '男', '诗经', '乙', '', '文采', 1),"
                    " ('明华', '男', '诗经', '乙', '', '明亮', 1),"
                    " ('华文', '男', '诗经', '乙', '', '文采', 9)");
    const SuggestionData data = load(fixture);
    ASSERT_EQ(data.pool.classicNames.size(), 1U);
    EXPECT_EQ(data.pool.classicNames[0].first, U'佳');
    EXPECT_EQ(data.pool.classicNames[0].line->line, "明华佳静");
    for (const char* name : {"文华", "明华", "华文"}) {
        const std::string message = std::string("classic_names 表中的“") + name +
                                    "”不在所注的诗里、性别不明或无读音，不用于起名";
        EXPECT_TRUE(std::ranges::find(data.skipped, message) != data.skipped.end()) << name;
    }
}

// A file built before the pairs were mined lacks their table, and its reviewed names lack their
// line: each is refused as a file of an older form.
TEST(ClassicSourcesLoader, AFileOfTheOlderFormIsRefused) {
    const struct {
        const char* change;
        const char* message;
    } cases[] = {
        {"DROP TABLE classic_pairs",
         "参考数据库里没有起名用的表 classic_pairs，请换用新版的 wugeshu.dat"},
        {"ALTER TABLE classic_names DROP COLUMN line",
         "参考数据库里起名用的表 classic_names 是旧的格式"},
    };
    for (const auto& c : cases) {
        FixtureDatabase fixture;
        testing::addNamePool(fixture);
        fixture.execute(c.change);
        try {
            load(fixture);
            ADD_FAILURE() << c.change;
        } catch (const Error& error) {
            EXPECT_TRUE(gbkToUtf8(error.what()).starts_with(c.message)) << gbkToUtf8(error.what());
        }
    }
}

} // namespace
} // namespace wuge
