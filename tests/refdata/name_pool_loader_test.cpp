// The pool's tables as the builder writes them, a row for many names, words or sounds, read back
// one by one, with the rest of a text left out from its first byte that is no UTF-8.
#include "naming/name_pool.h"
#include "naming/pair_key.h"
#include "reading/gbk_text.h"
#include "reading/utf8_text.h"
#include "refdata/suggestion_data.h"
#include "tests/support/fixture_database.h"
#include "tests/support/name_pool_fixture.h"

#include <gtest/gtest.h>
#include <set>
#include <tuple>

namespace {

using namespace wuge;
using wuge::testing::FixtureDatabase;

std::uint64_t pairOf(const char* utf8) {
    const auto pair = twoCharacters(utf8);
    return pairKey((*pair)[0], (*pair)[1]);
}

char32_t codePointOf(const char* utf8) {
    return decodeUtf8(utf8, 0).second;
}

class NamePoolLoader : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fixture = std::make_unique<FixtureDatabase>();
        wuge::testing::addNamePool(*fixture);
        // 佳's seconds break after 文; a first of two characters is no row of names. 名's heard
        // words hold one without a GBK form (😀), and 😀's none at all; sounds without a
        // syllable or with a tone beyond 4 are no sounds.
        fixture->execute(
            "INSERT INTO real_given_names VALUES ('华', '明佳'), ('明', '华'),"
            " ('佳', '文' || CAST(X'FF' AS TEXT) || '婷'), ('华明', '佳');"
            "INSERT INTO spoken_words VALUES ('名', '华😀文', '婷'), ('😀', '华', '');"
            "INSERT INTO spoken_sounds VALUES ('ming', 'hua22 x5 ba95 44 ting13'), ('', 'wen11');");
        fixture->addReadings({{"名", "míng"}, {"铭", "míng"}});
        data = std::make_unique<SuggestionData>(
            loadSuggestionData({fixture->path().string(), wuge::testing::kFixturePassword}));
    }
    static void TearDownTestSuite() {
        data.reset();
        fixture.reset();
    }

    static inline std::unique_ptr<FixtureDatabase> fixture;
    static inline std::unique_ptr<SuggestionData> data;
};

TEST_F(NamePoolLoader, RealNamesAndWhereTheyPutEachCharacter) {
    const NamePool& pool = data->pool;
    EXPECT_EQ(pool.realGivenNames,
              (std::unordered_set<std::uint64_t>{pairOf("华明"), pairOf("华佳"), pairOf("明华"),
                                                 pairOf("佳文")}));
    const struct {
        const char* character;
        int first;
        int second;
    } cases[] = {{"华", 2, 1}, {"明", 1, 1}, {"佳", 1, 1}, {"文", 0, 1}};
    EXPECT_EQ(pool.placeCounts.size(), std::size(cases));
    for (const auto& c : cases) {
        const PlaceCounts& counts = pool.placeCounts.at(codePointOf(c.character));
        EXPECT_EQ(counts.first, c.first) << c.character;
        EXPECT_EQ(counts.second, c.second) << c.character;
    }
}

TEST_F(NamePoolLoader, HeardWordsAndTheirSounds) {
    const NamePool& pool = data->pool;
    EXPECT_EQ(pool.spokenWords,
              (std::unordered_set<GbkString>{utf8ToGbk("名华"), utf8ToGbk("名文")}));
    std::set<std::tuple<std::string, std::string, int, int>> sounds;
    for (const SpokenSound& sound : pool.spokenSounds) {
        sounds.emplace(sound.first, sound.second, sound.firstTone, sound.secondTone);
    }
    EXPECT_EQ(sounds, (std::set<std::tuple<std::string, std::string, int, int>>{
                          {"ming", "hua", 2, 2}, {"ming", "ting", 1, 3}}));
    EXPECT_EQ(pool.spokenSounds.size(), sounds.size());
}

TEST_F(NamePoolLoader, ReadingsOfEveryCharacterOfARow) {
    for (const char* character : {"名", "铭"}) {
        const std::string* reading = data->pool.readings.find(utf8ToGbk(character));
        ASSERT_NE(reading, nullptr) << character;
        EXPECT_EQ(*reading, "míng");
    }
}

} // namespace
