#include "naming/name_suggester.h"
#include "naming/pinyin_tone.h"
#include "reading/error.h"
#include "reading/name_reading.h"
#include "refdata/reference_database.h"
#include "refdata/suggestion_data.h"
#include "tests/support/fixture_database.h"
#include "tests/support/name_pool_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <tuple>

namespace {

using namespace wuge;
using wuge::testing::addNamePool;
using wuge::testing::FixtureDatabase;

std::string utf8(const GbkString& text) {
    return gbkToUtf8(text);
}

SuggestionRequest request(const char* surname, std::size_t length) {
    SuggestionRequest r;
    r.surname = utf8ToGbk(surname);
    r.length = length;
    r.goodGridsOnly = false;
    r.mixedTones = false;
    return r;
}

std::vector<std::string> namesOf(const SuggestionList& list) {
    std::vector<std::string> names;
    for (const Suggestion& s : list.first(list.size())) {
        names.push_back(utf8(s.fullName));
    }
    return names;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::ranges::find(names, name) != names.end();
}

// One fixture for the whole suite: every key derivation of the encrypted file takes a while.
class NameSuggestions : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fixture = std::make_unique<FixtureDatabase>();
        addNamePool(*fixture);
        data = std::make_unique<SuggestionData>(loadPool(*fixture));
    }
    static void TearDownTestSuite() {
        data.reset();
        fixture.reset();
    }

    static SuggestionData loadPool(const FixtureDatabase& database) {
        return loadSuggestionData({database.path().string(), wuge::testing::kFixturePassword});
    }

    SuggestionList suggest(const SuggestionRequest& r) { return suggester.suggest(r); }

    static inline std::unique_ptr<FixtureDatabase> fixture;
    static inline std::unique_ptr<SuggestionData> data;
    NameSuggester suggester{data->pool, data->lookup};
};

// Every suggestion reads back through the database with the numbers it was ranked by.
TEST_F(NameSuggestions, ReadBackThroughTheDatabaseWithTheSameNumbers) {
    const struct {
        const char* surname;
        std::size_t length;
        const char* fixed;
        std::size_t position;
        // 9 usable pool characters, 8 for the surname 李, whose 丽 lì never stands; no
        // character twice, not even the fixed one, nor 李 lǐ with 丽 lì (one sound twice), nor
        // 婷 tíng with 静 jìng (one rhyme), never 明 or 刚 (男) with 婷, 静 or 丽 (女).
        std::size_t size;
        GridRules rules = GridRules::Program;
    } cases[] = {
        {"李", 2, "", 1, 32},
        {"李", 1, "", 1, 7},
        {"王", 2, "", 1, 56},
        {"欧阳", 2, "", 1, 56},
        {"欧阳", 1, "", 1, 9},
        {"李", 2, "文", 2, 6},
        {"王", 2, "王", 1, 9},
        {"单", 2, "华", 1, 8},
        {"李", 1, "刚", 1, 1},
        {"欧阳", 2, "", 1, 56, GridRules::Standard},
        {"李", 1, "", 1, 7, GridRules::Standard},
    };
    ReferenceDatabase database({fixture->path().string(), wuge::testing::kFixturePassword});
    for (const auto& c : cases) {
        SuggestionRequest r = request(c.surname, c.length);
        r.fixed = utf8ToGbk(c.fixed);
        r.fixedPosition = c.position;
        r.rules = c.rules;
        const SuggestionList list = suggest(r);
        EXPECT_EQ(list.size(), c.size) << c.surname << c.length << c.fixed;
        for (const Suggestion& s : list.first(list.size())) {
            EXPECT_EQ(s.fullName, utf8ToGbk(c.surname) + s.givenName);
            const TNameReading reading =
                readName(utf8ToGbk(c.surname), s.givenName, database, c.rules);
            EXPECT_EQ(reading.score, s.score.score) << utf8(s.fullName);
            EXPECT_EQ(reading.grids, s.score.grids) << utf8(s.fullName);
            EXPECT_EQ(reading.sancaiKey, s.score.sancaiKey);
            EXPECT_EQ(reading.sancaiScore, s.score.sancaiScore);
            for (const Grid grid : kGridOrder) {
                EXPECT_EQ(reading.readings[gridIndex(grid)].JX, s.score.verdicts[gridIndex(grid)]);
            }
            if (*c.fixed != '\0') {
                EXPECT_EQ(s.givenName.substr((c.position - 1) * 2, 2), utf8ToGbk(c.fixed));
            }
        }
    }
}

// Bands of five points, best first; within a band the better name characters, then tones that
// differ from the surname's, then the exact score. A one-character name repeats no character, so
// the spread of the first rows leaves its order alone.
TEST_F(NameSuggestions, ScoreBandsFirstThenTheCharactersThenTonesThenTheScore) {
    for (const GenderChoice gender : {GenderChoice::Any, GenderChoice::Male}) {
        SuggestionRequest r = request("李", 1);
        r.gender = gender;
        const SuggestionList list = suggest(r);
        const auto rank = [&](const Suggestion& s) {
            const auto& pool = data->pool.characters;
            const PoolCharacter& c =
                *std::ranges::find(pool, s.givenName, &PoolCharacter::character);
            const int band = s.score.score >= 90 ? 0 : (89 - s.score.score) / 10 + 1;
            const bool leans = gender == GenderChoice::Male && c.tendency == Tendency::Male;
            const int points = 2 * c.grade + (leans ? 1 : 0);
            const int toneFit =
                utf8(s.givenName) != "李" && c.pinyin.find("ǐ") == std::string::npos;
            return std::tuple(band, -points, -toneFit, -s.score.score);
        };
        const std::vector<Suggestion> all = list.first(list.size());
        ASSERT_EQ(all.size(), gender == GenderChoice::Any ? 7u : 5u)
            << "丽 lì echoes 李 lǐ, 李 is the surname, and boys' lists have no girls' characters";
        for (std::size_t i = 1; i < all.size(); ++i) {
            EXPECT_LE(rank(all[i - 1]), rank(all[i]))
                << utf8(all[i - 1].fullName) << " before " << utf8(all[i].fullName);
        }
    }
    // 明 and 佳 have the same strokes: 明, of the higher grade, comes first.
    const auto names = namesOf(suggest(request("李", 1)));
    EXPECT_LT(std::ranges::find(names, "李明"), std::ranges::find(names, "李佳"));
}

// In the fixture odd numbers are 凶, and 丽 (19) is the only second character of odd strokes: its
// names have an ill outer grid and close their class and band, however good their characters.
// The fixture's names have no evidence, so the class is the score's alone. The diversity pass
// may move names of the first twenty rows; the rest keep the key's order.
TEST_F(NameSuggestions, WithinAClassAndBandAnIllOuterGridComesLast) {
    for (const char* surname : {"王", "欧阳"}) {
        const std::vector<Suggestion> all = suggest(request(surname, 2)).first(1000);
        const auto rank = [](const Suggestion& s) {
            return std::tuple(s.score.score < 80, bandOf(s.score.score),
                              s.score.verdicts[gridIndex(Grid::Outer)] == utf8ToGbk("凶"));
        };
        ASSERT_TRUE(std::ranges::any_of(all, [&](const Suggestion& s) { return get<2>(rank(s)); }));
        for (std::size_t i = 21; i < all.size(); ++i) {
            EXPECT_LE(rank(all[i - 1]), rank(all[i]))
                << utf8(all[i - 1].fullName) << " before " << utf8(all[i].fullName);
        }
    }
}

TEST_F(NameSuggestions, EveryNameCarriesTheMeaningOfEachCharacter) {
    SuggestionRequest r = request("王", 2);
    r.fixed = utf8ToGbk("明");
    for (const Suggestion& s : suggest(r).first(100)) {
        ASSERT_EQ(s.meanings.size(), 2u) << utf8(s.fullName);
        EXPECT_EQ(s.meanings[0], "明亮");
        const std::string second = utf8(s.givenName.substr(2));
        EXPECT_EQ(s.meanings[1], second == "明" ? "明亮" : second == "佳" ? "美好" : "寓意");
    }
}

TEST_F(NameSuggestions, FiltersForGoodGridsAndMixedTones) {
    // 王 has 4 strokes: with two even counts every grid is even, and so 吉.
    SuggestionRequest good = request("王", 2);
    good.goodGridsOnly = true;
    const SuggestionList list = suggest(good);
    ASSERT_GT(list.size(), 0u);
    EXPECT_LT(list.size(), suggest(request("王", 2)).size());
    for (const Suggestion& s : list.first(list.size())) {
        for (const Grid grid : {Grid::Person, Grid::Earth, Grid::Total}) {
            EXPECT_EQ(utf8(s.score.verdicts[gridIndex(grid)]), "吉") << utf8(s.fullName);
        }
    }

    // 王 wáng, 文 wén and 婷 tíng share the second tone; 静 jìng has the fourth.
    SuggestionRequest tones = request("王", 2);
    tones.mixedTones = true;
    const auto mixed = namesOf(suggest(tones));
    const auto all = namesOf(suggest(request("王", 2)));
    EXPECT_TRUE(contains(all, "王文婷"));
    EXPECT_FALSE(contains(mixed, "王文婷"));
    EXPECT_TRUE(contains(mixed, "王文静"));
    EXPECT_EQ(suggest(tones).size(), mixed.size()) << "counted and listed names differ";
}

TEST_F(NameSuggestions, GenderExclusionsAndTheSurnameChooseTheCharacters) {
    const struct {
        const char* surname;
        GenderChoice gender;
        const char* excluded;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    } cases[] = {
        {"李",
         GenderChoice::Female,
         "",
         {"李华静", "李婷华"},
         {"李明华", "李刚文", "李文李", "李婷丽"}},
        {"李", GenderChoice::Male, "", {"李明刚", "李佳华"}, {"李婷文", "李文丽"}},
        {"王", GenderChoice::Any, "华, 文x", {"王李明", "王明佳"}, {"王华明", "王明文"}},
        // Never one character twice, nor a boy's character with a girl's when either will do,
        // nor two characters of one rhyme.
        {"王",
         GenderChoice::Any,
         "",
         {"王文华", "王明佳", "王婷丽"},
         {"王龙文", "王文龙", "王明明", "王婷婷", "王明婷", "王静刚", "王婷静"}},
    };
    for (const auto& c : cases) {
        SuggestionRequest r = request(c.surname, 2);
        r.gender = c.gender;
        r.excluded = utf8ToGbk(c.excluded);
        const auto names = namesOf(suggest(r));
        for (const auto& name : c.present) {
            EXPECT_TRUE(contains(names, name)) << name;
        }
        for (const auto& name : c.absent) {
            EXPECT_FALSE(contains(names, name)) << name;
        }
    }
}

TEST_F(NameSuggestions, PinyinJoinsTheSurnameReadingAndTheCharacters) {
    SuggestionRequest r = request("欧阳", 2);
    r.fixed = utf8ToGbk("文");
    r.excluded = utf8ToGbk("明佳婷静刚丽李");
    EXPECT_EQ(suggest(r).at(0).pinyin, "ōuyáng wén huá");
    r = request("单", 1);
    r.fixed = utf8ToGbk("李");
    EXPECT_EQ(suggest(r).at(0).pinyin, "shàn lǐ");
}

// The reviewed lists keep pairs out: an ordinary word (unless the classics give it as a name),
// a sound that evokes an ill word with the surname or inside the given name, a first syllable
// that repeats the surname's, the sound of an everyday word in other characters, the sound of a
// famous full name for its surname and a given name tied to one famous person.
TEST_F(NameSuggestions, OrdinaryWordsAndIllSoundsAreLeftOutButNamesFromTheClassicsStay) {
    FixtureDatabase lists;
    addNamePool(lists);
    lists.addOrdinaryWords({"华静", "文明", "佳文"});
    lists.addIllSounds({"wang jia", "hua ting", "li ming wen"});
    // 名华 míng huá is heard in 明华; 静婷 is a word only for the classics' reading. The builder
    // writes a heard word's sound beside it, from the readings table.
    lists.addReadings({{"名", "míng"}, {"明", "míng"}, {"华", "huá"}, {"文", "wén"}});
    lists.execute("INSERT INTO spoken_words VALUES ('名', '华', ''), ('静', '', '婷');"
                  "INSERT INTO spoken_sounds VALUES ('ming', 'hua22');"
                  "INSERT INTO famous_names VALUES ('欧阳文华', 'full'), ('华文', 'given');");
    lists.addClassics({{"诗经", "测试·文明", "", "其文明也，静女其姝。"},
                       {"楚辞", "测试·佳", "", "佳人兮，文以华。"}});
    SuggestionData listsData = loadPool(lists);
    NameSuggester withLists(listsData.pool, listsData.lookup);
    const struct {
        const char* surname;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    } cases[] = {
        {"王",
         {"王文明", "王文华", "王静文", "王华明"},
         {"王华静", "王佳文", "王佳明", "王华婷", "王明华", "王华文"}},
        // 李明文 reads li ming wen: an ill sound across the surname, for 李 only.
        {"李", {"李文明", "李佳明", "李文华"}, {"李丽文", "李明文", "李明华"}},
        {"欧阳", {"欧阳明文"}, {"欧阳华婷", "欧阳文华"}},
    };
    for (const auto& c : cases) {
        const auto names = namesOf(withLists.suggest(request(c.surname, 2)));
        for (const auto& name : c.present) {
            EXPECT_TRUE(contains(names, name)) << name;
        }
        for (const auto& name : c.absent) {
            EXPECT_FALSE(contains(names, name)) << name;
        }
    }
    // A name from the classics carries its line; with classics only, no other name is listed.
    SuggestionRequest classics = request("王", 2);
    classics.classicsOnly = true;
    const SuggestionList sourced = withLists.suggest(classics);
    std::vector<std::string> sourcedNames;
    for (const Suggestion& s : sourced.first(sourced.size())) {
        ASSERT_NE(s.source, nullptr) << utf8(s.fullName);
        sourcedNames.push_back(utf8(s.givenName) + " " + s.source->collection + " " +
                               s.source->line);
    }
    std::ranges::sort(sourcedNames);
    // 文以华 holds 文 and 华 apart: no source.
    EXPECT_EQ(sourcedNames, (std::vector<std::string>{"文明 诗经 其文明也，静女其姝。"}));
}

// A full name read aloud whole is not heard as a brand, a place or an unkind word, with one
// syllable of another tone at most, across the surname (S + first, S + both) or within the given
// name; nor does a given name start with a famous given name of one character after its surname.
// The word's own text does not matter, only its sound; the family's character stands.
TEST_F(NameSuggestions, TheWholeNameIsNotHeardAsAWordOrAFamousName) {
    FixtureDatabase heard;
    addNamePool(heard);
    heard.execute("CREATE TABLE whole_name_words (word TEXT PRIMARY KEY, pinyin TEXT NOT NULL,"
                  " kind TEXT NOT NULL);"
                  // S + first, the surname's tone changed: 王文 wáng wén.
                  "INSERT INTO whole_name_words VALUES ('旺文', 'wàng wén', 'brand');"
                  // Within the given name, one tone changed: 明佳 míng jiā.
                  "INSERT INTO whole_name_words VALUES ('明甲', 'míng jiǎ', 'place');"
                  // Two tones changed: 华静 huá jìng is not heard as 画景.
                  "INSERT INTO whole_name_words VALUES ('画景', 'huà jǐng', 'place');"
                  // S + both: 李明文 lǐ míng wén.
                  "INSERT INTO whole_name_words VALUES ('李名问', 'lǐ míng wèn', 'unkind');"
                  "INSERT INTO famous_names VALUES ('李华', 'full');");
    // Famous names are read by the readings table.
    heard.addReadings({{"华", "huá"}});
    SuggestionData heardData = loadPool(heard);
    NameSuggester withWords(heardData.pool, heardData.lookup);
    const struct {
        const char* surname;
        const char* fixed;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    } cases[] = {
        {"王",
         "",
         {"王华静", "王华明", "王佳明", "王明文"},
         {"王文明", "王文华", "王明佳", "王文"}},
        {"李", "", {"李文华", "李明华", "李佳文"}, {"李明佳", "李明文", "李华明", "李华文"}},
        // A compound surname is read in one word: only the given name is checked.
        {"欧阳", "", {"欧阳文明", "欧阳华明"}, {"欧阳明佳"}},
        // The family's character stands next to the surname whatever it sounds like.
        {"王", "文", {"王文明", "王文华"}, {}},
    };
    for (const auto& c : cases) {
        for (const std::size_t length : {std::size_t{1}, std::size_t{2}}) {
            SuggestionRequest r = request(c.surname, length);
            r.fixed = utf8ToGbk(c.fixed);
            const auto names = namesOf(withWords.suggest(r));
            for (const auto& name : c.present) {
                if (name.size() == std::string(c.surname).size() + 3 * length) {
                    EXPECT_TRUE(contains(names, name)) << name;
                }
            }
            for (const auto& name : c.absent) {
                EXPECT_FALSE(contains(names, name)) << name;
            }
        }
    }
}

// Within a band, two characters whose fields go together come before two unrelated ones, and
// those before two dated characters or two senses that clash. The family's character 勇 stands
// in every name, so the spread of the first rows moves none of them; all share one score.
TEST_F(NameSuggestions, PairsThatBelongTogetherComeFirstAndClashingOrDatedPairsLast) {
    FixtureDatabase fields;
    addNamePool(fields);
    fields.addStrokes({{"勇", "9"}, {"毅", "9"}, {"松", "9"}, {"谦", "9"}, {"军", "9"}});
    fields.addNameCharacters(
        {{"勇", "yǒng", "中", 2, "either", "general", "勇敢", "valor", "dated"},
         {"毅", "yì", "中", 2, "either", "general", "刚毅", "valor"},
         {"松", "sōng", "中", 2, "either", "general", "青松", "tree"},
         {"谦", "qiān", "中", 2, "either", "general", "谦和", "modesty"},
         {"军", "jūn", "中", 2, "either", "general", "军人", "nation", "dated"}});
    fields.addFieldPairs({{"valor", "modesty", "clashes"}, {"valor", "nation", "goes"}});
    SuggestionData fieldsData = loadPool(fields);
    SuggestionRequest r = request("王", 2);
    r.fixed = utf8ToGbk("勇");
    const auto names = namesOf(NameSuggester(fieldsData.pool, fieldsData.lookup).suggest(r));
    const auto row = [&](const char* name) {
        const auto found = std::ranges::find(names, name);
        EXPECT_NE(found, names.end()) << name;
        return found - names.begin();
    };
    EXPECT_LT(row("王勇毅"), row("王勇松")) << "one field before unrelated fields";
    EXPECT_LT(row("王勇松"), row("王勇谦")) << "unrelated before clashing";
    EXPECT_LT(row("王勇松"), row("王勇军")) << "unrelated before two dated characters";
}

bool isGood(const GbkString& verdict) {
    return verdict == utf8ToGbk("吉") || verdict == utf8ToGbk("大吉");
}

// Every full name the gate lets through, worked out one name at a time from the fixture's pool
// (which has no word lists and no reviewed names of the classics): the surname's characters, the
// excluded ones and the other gender's stay out; no character or toneless syllable twice (the
// generation character's included), no two of one final unless the generation character is one;
// never a boy's with a girl's character where either will do; no first syllable that repeats the
// surname's last, no second that echoes it; then the tones and the grids, as the request asks.
std::multiset<std::string> gateAllows(const NamePool& pool, ReferenceDatabase& database,
                                      const SuggestionRequest& r) {
    struct Character {
        GbkString text;
        std::string syllable;
        int tone;
        Tendency tendency;
        bool fixed;
    };
    const std::string surnamePinyin = pool.surnameReadings.contains(r.surname)
                                          ? pool.surnameReadings.at(r.surname)
                                          : *pool.readings.find(r.surname);
    const std::string surname = tonelessPinyin(surnamePinyin);
    const int surnameTone = pinyinTones(surnamePinyin, 1).front();
    const bool compound = r.surname.size() > 2;
    const auto closesSurname = [&](const std::string& syllable) {
        return compound ? surname.ends_with(syllable) : surname == syllable;
    };
    const auto character = [](const PoolCharacter& c, bool fixed) {
        return Character{c.character, tonelessPinyin(c.pinyin), pinyinTones(c.pinyin, 1).front(),
                         c.tendency, fixed};
    };
    std::vector<Character> free;
    std::optional<Character> fixed;
    for (const PoolCharacter& c : pool.characters) {
        if (c.character == r.fixed) {
            fixed = character(c, true);
        }
        const bool suits =
            r.gender == GenderChoice::Any ||
            c.tendency != (r.gender == GenderChoice::Male ? Tendency::Female : Tendency::Male);
        if (suits && r.surname.find(c.character) == std::string::npos &&
            r.excluded.find(c.character) == std::string::npos) {
            free.push_back(character(c, false));
        }
    }
    std::vector<std::vector<Character>> places(r.length, free);
    if (fixed) {
        places[r.fixedPosition - 1] = {*fixed};
    }
    std::multiset<std::string> allowed;
    const auto consider = [&](const std::vector<Character>& given) {
        const Character& a = given.front();
        if (!a.fixed && closesSurname(a.syllable)) {
            return;
        }
        if (given.size() == 2) {
            const Character& b = given.back();
            const bool mixed = a.tendency != b.tendency && a.tendency != Tendency::Neutral &&
                               b.tendency != Tendency::Neutral;
            if (a.text == b.text || a.syllable == b.syllable ||
                (!a.fixed && !b.fixed && pinyinFinal(a.syllable) == pinyinFinal(b.syllable)) ||
                (r.gender == GenderChoice::Any && mixed) ||
                (!b.fixed && closesSurname(b.syllable))) {
                return;
            }
        }
        if (r.mixedTones && !compound &&
            std::ranges::all_of(given, [&](const Character& c) { return c.tone == surnameTone; })) {
            return;
        }
        GbkString text;
        for (const Character& c : given) {
            text += c.text;
        }
        try {
            const TNameReading reading = readName(r.surname, text, database, r.rules);
            if (r.goodGridsOnly && !(isGood(reading.readings[gridIndex(Grid::Person)].JX) &&
                                     isGood(reading.readings[gridIndex(Grid::Earth)].JX) &&
                                     isGood(reading.readings[gridIndex(Grid::Total)].JX))) {
                return;
            }
        } catch (const Error&) {
            return; // a character the stroke table lacks, or a number without a row
        }
        allowed.insert(utf8(r.surname + text));
    };
    for (const Character& a : places[0]) {
        if (r.length == 1) {
            consider({a});
            continue;
        }
        for (const Character& b : places[1]) {
            consider({a, b});
        }
    }
    return allowed;
}

// Whatever the evidence, band and merit, every name the gate allows is listed exactly once:
// names of the reports, of real people, from a line and plain pairs, for a table of option sets.
TEST(SuggestionConservation, EveryNameTheGateAllowsIsListedOnce) {
    FixtureDatabase fixture;
    addNamePool(fixture);
    fixture.execute(
        "INSERT INTO popular_names (gender, names) VALUES ('男', '佳明'), ('女', '华婷'),"
        " ('男', '文华');"
        "INSERT INTO real_given_names VALUES ('佳', '华'), ('明', '文');"
        "INSERT INTO name_character_marks VALUES ('华', 'grand'), ('文', 'grand');");
    fixture.addClassics({{"诗经", "测试·佳", "", "其文明也，静女其姝。"}});
    SuggestionData data =
        loadSuggestionData({fixture.path().string(), wuge::testing::kFixturePassword});
    ReferenceDatabase database({fixture.path().string(), wuge::testing::kFixturePassword});
    NameSuggester suggester(data.pool, data.lookup);
    const struct {
        const char* surname;
        std::size_t length;
        GenderChoice gender;
        bool filters;
        const char* fixed = "";
        std::size_t position = 1;
        const char* excluded = "";
    } cases[] = {
        {"王", 2, GenderChoice::Any, false},
        {"王", 2, GenderChoice::Male, false},
        {"王", 2, GenderChoice::Female, true},
        {"王", 2, GenderChoice::Any, true},
        {"李", 1, GenderChoice::Any, false},
        {"欧阳", 2, GenderChoice::Female, false},
        {"单", 2, GenderChoice::Any, true},
        {"王", 2, GenderChoice::Any, false, "文", 2},
        {"李", 2, GenderChoice::Male, false, "明", 1, "佳"},
        {"王", 1, GenderChoice::Female, false, "静", 1},
    };
    for (const auto& c : cases) {
        SuggestionRequest r = request(c.surname, c.length);
        r.gender = c.gender;
        r.goodGridsOnly = c.filters;
        r.mixedTones = c.filters;
        r.fixed = utf8ToGbk(c.fixed);
        r.fixedPosition = c.position;
        r.excluded = utf8ToGbk(c.excluded);
        const SuggestionList list = suggester.suggest(r);
        std::multiset<std::string> listed;
        for (const Suggestion& s : list.first(list.size())) {
            listed.insert(utf8(s.fullName));
        }
        const std::multiset<std::string> allowed = gateAllows(data.pool, database, r);
        EXPECT_FALSE(allowed.empty()) << c.surname << c.length << c.fixed;
        EXPECT_EQ(listed, allowed)
            << c.surname << " " << c.length << " " << static_cast<int>(c.gender) << " " << c.fixed;
    }
}

// Where real people's names hold a character, and which gender the names parents give have it
// for there, move it within its group. The family's character 文 stands first in every name, so
// the diversity pass moves none; 华, 榕 and 嘉 have 14 strokes, so the names share their score,
// and 华 and 榕 share a tone.
TEST_F(NameSuggestions, RealNamesAndTheNamesParentsGivePlaceTheCharacters) {
    const struct {
        const char* why;
        const char* rows;
        GenderChoice gender;
        const char* earlier;
        const char* later;
    } cases[] = {
        {"real names hold 华 first only",
         "INSERT INTO real_given_names VALUES ('华', '明佳婷静刚')", GenderChoice::Any, "王文榕",
         "王文华"},
        {"real names hold 榕 first only",
         "INSERT INTO real_given_names VALUES ('榕', '明佳婷静刚')", GenderChoice::Any, "王文华",
         "王文榕"},
        {"girls' names end in 嘉",
         "INSERT INTO popular_names (gender, names) VALUES ('女', '静嘉婷嘉')", GenderChoice::Male,
         "王文华", "王文嘉"},
    };
    for (const auto& c : cases) {
        FixtureDatabase placing;
        addNamePool(placing);
        placing.addStrokes({{"榕", "14"}, {"嘉", "14"}});
        placing.addNameCharacters({{"榕", "róng", "中"}, {"嘉", "jiā", "中"}});
        placing.execute(c.rows);
        SuggestionData placed =
            loadSuggestionData({placing.path().string(), wuge::testing::kFixturePassword});
        SuggestionRequest r = request("王", 2);
        r.gender = c.gender;
        r.fixed = utf8ToGbk("文");
        const auto names = namesOf(NameSuggester(placed.pool, placed.lookup).suggest(r));
        const auto earlier = std::ranges::find(names, c.earlier);
        ASSERT_NE(earlier, names.end()) << c.why;
        EXPECT_LT(earlier, std::ranges::find(names, c.later)) << c.why;
    }
}

// The reviewed leans move a character given to both down a boy's list only: where it would read
// as a girl's (ending his name, or alone) and wherever it reads as his father's generation. Real
// names end in 嘉 and its tone differs from 王 and 文, so without a mark it comes before 华 (14
// strokes too, so the names share their score).
TEST_F(NameSuggestions, TheReviewedLeansMoveACharacterDownABoysList) {
    const struct {
        const char* why;
        const char* lean;
        std::size_t length;
        GenderChoice gender;
        const char* earlier;
        const char* later;
    } cases[] = {
        {"no lean", "", 2, GenderChoice::Male, "王文嘉", "王文华"},
        {"no lean, alone", "", 1, GenderChoice::Male, "王嘉", "王华"},
        {"嘉 ending a boy's name reads as a girl's", "girls-second", 2, GenderChoice::Male,
         "王文华", "王文嘉"},
        {"the lean says nothing of a girl's name", "girls-second", 2, GenderChoice::Female,
         "王文嘉", "王文华"},
        {"ending a name is not standing alone", "girls-second", 1, GenderChoice::Male, "王嘉",
         "王华"},
        {"a boy's 嘉 alone reads as a girl's", "girls-alone", 1, GenderChoice::Male, "王华",
         "王嘉"},
        {"嘉 in a boy's name is of his father's generation", "dated-boys", 2, GenderChoice::Male,
         "王文华", "王文嘉"},
    };
    for (const auto& c : cases) {
        FixtureDatabase leaning;
        addNamePool(leaning);
        leaning.addStrokes({{"嘉", "14"}});
        leaning.addNameCharacters({{"嘉", "jiā", "中", 2}});
        leaning.execute(
            "INSERT INTO real_given_names VALUES ('明', '嘉'), ('佳', '嘉'), ('婷', '嘉'),"
            " ('静', '嘉'), ('丽', '嘉')");
        if (*c.lean != '\0') {
            leaning.execute(std::string("INSERT INTO name_character_marks VALUES ('嘉', '") +
                            c.lean + "')");
        }
        SuggestionData leant =
            loadSuggestionData({leaning.path().string(), wuge::testing::kFixturePassword});
        SuggestionRequest r = request("王", c.length);
        r.gender = c.gender;
        if (c.length == 2) {
            r.fixed = utf8ToGbk("文");
        }
        const auto names = namesOf(NameSuggester(leant.pool, leant.lookup).suggest(r));
        const auto earlier = std::ranges::find(names, c.earlier);
        ASSERT_NE(earlier, names.end()) << c.why;
        EXPECT_LT(earlier, std::ranges::find(names, c.later)) << c.why;
    }
}

TEST_F(NameSuggestions, NamesWhoseNumbersTheTablesLackAreLeftOut) {
    FixtureDatabase lacking;
    addNamePool(lacking);
    lacking.execute("DELETE FROM \"81shu\" WHERE ID = 19");
    SuggestionData lackingData = loadPool(lacking);
    const SuggestionList list =
        NameSuggester(lackingData.pool, lackingData.lookup).suggest(request("李", 2));
    ASSERT_GT(list.size(), 0u);
    for (const Suggestion& s : list.first(list.size())) {
        for (const Grid grid : kGridOrder) {
            EXPECT_NE(s.score.grids[grid], 19) << utf8(s.fullName);
        }
    }
}

TEST_F(NameSuggestions, RequestsThatCannotBeAnsweredSaySo) {
    const struct {
        const char* surname;
        std::size_t length;
        const char* fixed;
        std::size_t position;
        const char* message;
    } cases[] = {
        {"龘", 2, "", 1, "姓“龘”不在参考数据中"},
        {" ", 2, "", 1, "请先填写姓"},
        {"李", 3, "", 1, "名只能是一字或二字"},
        {"李", 2, "龘", 1, "固定的字“龘”不在参考数据中"},
        {"李", 2, "文华", 1, "固定的字须是一个汉字"},
        {"李", 1, "文", 2, "一字名的固定字只能在第 1 位"},
        {"李", 2, "文", 3, "固定字的位置只能是第 1 或第 2 位"},
    };
    for (const auto& c : cases) {
        SuggestionRequest r = request(c.surname, c.length);
        r.fixed = utf8ToGbk(c.fixed);
        r.fixedPosition = c.position;
        try {
            suggest(r);
            ADD_FAILURE() << c.message;
        } catch (const Error& error) {
            EXPECT_EQ(utf8(error.what()), c.message);
        }
    }
}

// Loaded for one request (the pool's stroke rows and the request's own), the data gives that
// request the list, or the refusal, that the whole tables give: a compound surname whole and,
// under the standard rules, split; a generation character outside the pool.
TEST_F(NameSuggestions, LoadedForOneRequestTheListIsTheWholeTablesList) {
    const struct {
        const char* surname;
        const char* fixed;
        GridRules rules;
    } cases[] = {
        {"李", "", GridRules::Program},    {"欧阳", "", GridRules::Program},
        {"欧阳", "", GridRules::Standard}, {"王", "单", GridRules::Standard},
        {"单", "明", GridRules::Program},  {"龘", "", GridRules::Program},
        {"李", "龘", GridRules::Program},
    };
    const auto listed = [](SuggestionData& loaded, const SuggestionRequest& r) {
        std::vector<std::string> rows;
        try {
            const SuggestionList list = NameSuggester(loaded.pool, loaded.lookup).suggest(r);
            for (const Suggestion& s : list.first(list.size())) {
                rows.push_back(utf8(s.fullName) + " " + std::to_string(s.score.score));
            }
        } catch (const Error& error) {
            rows.push_back(utf8(error.what()));
        }
        return rows;
    };
    for (const auto& c : cases) {
        SuggestionRequest r = request(c.surname, 2);
        r.fixed = utf8ToGbk(c.fixed);
        r.rules = c.rules;
        SuggestionData forRequest = loadSuggestionData(
            {fixture->path().string(), wuge::testing::kFixturePassword}, strokeKeysAsked(r));
        const std::vector<std::string> whole = listed(*data, r);
        EXPECT_FALSE(whole.empty()) << c.surname;
        EXPECT_EQ(listed(forRequest, r), whole) << c.surname << " " << c.fixed;
    }
}

TEST(SuggestionData, ADatabaseWithoutThePoolSaysSo) {
    FixtureDatabase fixture;
    fixture.addStandardRows();
    try {
        loadSuggestionData({fixture.path().string(), wuge::testing::kFixturePassword});
        ADD_FAILURE() << "loaded";
    } catch (const Error& error) {
        EXPECT_EQ(utf8(error.what()),
                  "参考数据库里没有起名用的表 name_characters，请换用新版的 wugeshu.dat");
    }
}

// A group too large to hold at once, written out a range of its keys at a time, lists the same
// names in the same order as the list ranked whole. 600 characters of one stroke count and one
// grade make one group of some 350,000 names.
TEST(LargeSuggestionList, WrittenOutInPartsAsRankedWhole) {
    FixtureDatabase fixture;
    fixture.addStandardRows();
    fixture.addReadings({{"李", "lǐ"}});
    const std::string initials = "bpmfdtnlgkhjqxzcsryw";
    const char* finals[] = {"a",   "o",   "e",  "ai", "ei", "ao",  "ou", "an",   "en", "ang",
                            "eng", "ong", "i",  "ia", "ie", "iao", "iu", "ian",  "in", "iang",
                            "ing", "u",   "ua", "uo", "ui", "uan", "un", "uang", "ue", "er"};
    std::vector<FixtureDatabase::Strokes> strokes;
    std::vector<FixtureDatabase::NameCharacter> characters;
    for (char32_t i = 0; i < 600; ++i) {
        const char32_t c = 0x4E00 + i;
        const std::string utf8{static_cast<char>(0xE0 | (c >> 12)),
                               static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                               static_cast<char>(0x80 | (c & 0x3F))};
        strokes.push_back({utf8, "8"});
        characters.push_back({utf8, std::string(1, initials[i % 20]) + finals[i / 20], "中"});
    }
    fixture.addStrokes(strokes);
    fixture.addNameCharacters(characters);
    SuggestionData data =
        loadSuggestionData({fixture.path().string(), wuge::testing::kFixturePassword});
    NameSuggester suggester(data.pool, data.lookup);
    const SuggestionList whole = suggester.suggest(request("李", 2));
    const SuggestionList written = suggester.suggest(request("李", 2));
    ASSERT_GT(whole.size(), std::size_t{300000});
    std::size_t row = 0;
    bool same = true;
    written.forEach(SIZE_MAX, [&](const Suggestion& s) {
        same = row < whole.size() && s.fullName == whole.at(row).fullName;
        ++row;
        return same;
    });
    EXPECT_TRUE(same) << "row " << row;
    EXPECT_EQ(row, whole.size());
}

} // namespace
