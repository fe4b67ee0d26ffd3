// The reference database as the build makes it from the committed sources, read with the
// password the programs beside it use.
#include "app/common/settings.h"
#include "reading/gbk_text.h"
#include "refdata/connection_settings.h"
#include "refdata/reference_database.h"
#include "refdata/sqlite_connection.h"
#include "refdata/sqlite_statement.h"
#include "refdata/suggestion_data.h"

#include <QString>
#include <algorithm>
#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace wuge {
namespace {

const std::filesystem::path kDatabase = WUGE_BUILT_DATABASE;
const std::array<std::string, 10> kElementByLastDigit{"水", "木", "木", "火", "火",
                                                      "土", "土", "金", "金", "水"};
const std::set<std::string> kVerdicts{"大吉", "吉", "半吉", "凶", "大凶"};

std::string password() {
    return loadSettings(QString::fromStdString(kDatabase.parent_path().string()))
        .databasePassword.toStdString();
}

class BuiltDatabaseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        db_ = new SqliteConnection(kDatabase.string(), SqliteConnection::Mode::ReadOnly);
        db_->setKey(password());
        // The readings table holds a row for each reading with the characters read so: the
        // tests ask it a character at a time.
        db_->execute("CREATE TEMP VIEW character_reading AS WITH RECURSIVE split(CNword, rest,"
                     " pinyin) AS (SELECT '', characters, pinyin FROM readings UNION ALL"
                     " SELECT substr(rest, 1, 1), substr(rest, 2), pinyin FROM split"
                     " WHERE rest <> '') SELECT CNword, pinyin FROM split WHERE CNword <> ''");
    }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }

    static std::int64_t number(const std::string& sql) {
        SqliteStatement statement(*db_, sql);
        EXPECT_TRUE(statement.step()) << sql;
        return statement.columnInteger(0);
    }

    static SqliteConnection* db_;
};

SqliteConnection* BuiltDatabaseTest::db_ = nullptr;

// The lookups the programs make, on the same file.
ReferenceDatabase lookups() {
    return ReferenceDatabase({kDatabase.string(), password()});
}

TEST_F(BuiltDatabaseTest, EveryKeyIsUnique) {
    for (const auto& [table, key] : {std::pair{"china", "CNword"},
                                     {"\"81shu\"", "ID"},
                                     {"sancai", "SCWX"},
                                     {"name_characters", "CNword"},
                                     {"name_characters", "tgh"},
                                     {"character_reading", "CNword"},
                                     {"surname_readings", "CNword"}}) {
        EXPECT_EQ(
            number(std::string("SELECT count(*) - count(DISTINCT ") + key + ") FROM " + table), 0)
            << table;
    }
}

// The form a count is taken from, where it is another: 谙 is counted on 諳 (16, not 9).
TEST_F(BuiltDatabaseTest, CountedFormsNameAnotherFormOfAKey) {
    EXPECT_EQ(number("SELECT count(*) FROM counted_forms WHERE form = CNword"
                     " OR CNword NOT IN (SELECT CNword FROM china)"),
              0);
    for (const char* row : {"'谙', '諳'", "'张', '張'", "'欧阳', '歐陽'"}) {
        EXPECT_EQ(
            number(std::string("SELECT count(*) FROM counted_forms WHERE (CNword, form) = (") +
                   row + ")"),
            1)
            << row;
    }
    EXPECT_EQ(number("SELECT count(*) FROM counted_forms WHERE CNword IN ('李', '王', '于')"), 0);
}

TEST_F(BuiltDatabaseTest, EveryStrokeCountIsAPositiveInteger) {
    EXPECT_EQ(number("SELECT count(*) FROM china WHERE typeof(BH) <> 'integer' OR BH <= 0"), 0);
}

TEST_F(BuiltDatabaseTest, NumbersRunWithoutGapFromOneToTheLargestGridNumber) {
    const std::int64_t last = number(R"(SELECT max(ID) FROM "81shu")");
    EXPECT_EQ(number(R"(SELECT min(ID) FROM "81shu")"), 1);
    EXPECT_EQ(number(R"(SELECT count(DISTINCT ID) FROM "81shu")"), last);
    // The heaviest surname key with two of the heaviest one-character keys as given name.
    const std::int64_t heaviestName =
        number("SELECT max(BH) FROM china") +
        2 * number("SELECT max(BH) FROM china WHERE length(CNword) = 1");
    EXPECT_EQ(last, std::max<std::int64_t>(heaviestName, 81));
}

TEST_F(BuiltDatabaseTest, ElementsFollowTheLastDigit) {
    SqliteStatement rows(*db_, R"(SELECT ID, wuxing FROM "81shu")");
    while (rows.step()) {
        const std::int64_t id = rows.columnInteger(0);
        EXPECT_EQ(rows.columnBytes(1), kElementByLastDigit[static_cast<std::size_t>(id % 10)])
            << id;
    }
}

TEST_F(BuiltDatabaseTest, NumbersAboveEightyOneReadAsTheirReducedNumber) {
    ReferenceDatabase database = lookups();
    const auto reading = [&](std::int32_t n) {
        database.findNumber(n);
        return std::array{database.field("JX"), database.field("FS"), database.field("wuxing"),
                          database.field("content")};
    };
    const auto last = static_cast<std::int32_t>(number(R"(SELECT max(ID) FROM "81shu")"));
    for (std::int32_t n = 82; n <= last; ++n) {
        std::int32_t reduced = n;
        while (reduced > 81) {
            reduced -= 80;
        }
        EXPECT_EQ(reading(n), reading(reduced)) << n;
    }
}

TEST_F(BuiltDatabaseTest, VerdictsAndScoresComeFromTheDocumentedRanges) {
    for (const char* table : {"\"81shu\"", "sancai"}) {
        SqliteStatement rows(*db_, std::string("SELECT JX, FS FROM ") + table);
        while (rows.step()) {
            const std::string verdict(rows.columnBytes(0));
            EXPECT_TRUE(kVerdicts.contains(verdict)) << table << ": " << verdict;
            EXPECT_EQ(rows.columnType(1), SqliteStatement::ColumnType::Integer);
            EXPECT_GE(rows.columnInteger(1), 0);
            EXPECT_LE(rows.columnInteger(1), 100);
        }
    }
}

TEST_F(BuiltDatabaseTest, InterpretationsHaveTwoOrThreeParagraphs) {
    SqliteStatement rows(*db_, R"(SELECT ID, content FROM "81shu" WHERE ID <= 81)");
    while (rows.step()) {
        const std::string_view content = rows.columnBytes(1);
        int markers = 0;
        for (auto at = content.find("<BR>"); at != std::string_view::npos;
             at = content.find("<BR>", at + 1)) {
            ++markers;
        }
        EXPECT_TRUE(markers == 1 || markers == 2) << rows.columnInteger(0);
    }
}

TEST_F(BuiltDatabaseTest, EveryCombinationOfElementsHasAScore) {
    EXPECT_EQ(number("SELECT count(*) FROM sancai"), 125);
    ReferenceDatabase database = lookups();
    for (const char* heaven : {"木", "火", "土", "金", "水"}) {
        for (const char* person : {"木", "火", "土", "金", "水"}) {
            for (const char* earth : {"木", "火", "土", "金", "水"}) {
                const std::string key = std::string(heaven) + person + earth;
                database.findCombination(utf8ToGbk(key));
                EXPECT_FALSE(database.field("FS").empty()) << key;
            }
        }
    }
}

TEST_F(BuiltDatabaseTest, EveryTextHasACodePage936Form) {
    for (const auto& [table, column] : {std::pair{"china", "CNword"},
                                        {"\"81shu\"", "JX"},
                                        {"\"81shu\"", "wuxing"},
                                        {"\"81shu\"", "content"},
                                        {"sancai", "SCWX"},
                                        {"sancai", "JX"},
                                        {"name_characters", "CNword"},
                                        {"name_characters", "pinyin"},
                                        {"name_characters", "gender"},
                                        {"readings", "pinyin"},
                                        {"readings", "characters"},
                                        {"surname_readings", "pinyin"},
                                        {"classics", "collection"},
                                        {"classics", "title"},
                                        {"classics", "author"},
                                        {"classics", "line"}}) {
        SqliteStatement rows(*db_, std::string("SELECT ") + column + " FROM " + table);
        while (rows.step()) {
            const std::string_view text = rows.columnBytes(0);
            EXPECT_NO_THROW(utf8ToGbk(text)) << table << "." << column << ": " << text;
        }
    }
}

// The matcher ranks a name's sources by the lines' order: the collections in their order of age,
// each one's lines together under ids that count the source's lines from 1 (the lines no pair or
// name stands in are left out, so the ids keep gaps).
TEST_F(BuiltDatabaseTest, ClassicsKeepTheirCollectionsTogetherInOrder) {
    SqliteStatement collections(*db_, "SELECT collection, min(id), max(id) FROM classics"
                                      " GROUP BY collection ORDER BY min(id)");
    std::int64_t previous = 0;
    for (const char* expected : {"诗经", "楚辞", "唐诗", "宋词"}) {
        ASSERT_TRUE(collections.step()) << expected;
        EXPECT_EQ(collections.columnBytes(0), expected);
        EXPECT_GT(collections.columnInteger(1), previous) << expected;
        previous = collections.columnInteger(2);
    }
    EXPECT_FALSE(collections.step());
}

// 起名 reads only the lines that a mined pair or a reviewed name stands in, so the file holds
// those and no other: each written line is named, each named line written.
TEST_F(BuiltDatabaseTest, ClassicsHoldExactlyTheLinesThePairsAndNamesStandIn) {
    const std::string named =
        "(SELECT line FROM classic_pairs UNION SELECT line FROM classic_names)";
    EXPECT_EQ(number("SELECT count(*) FROM classics WHERE id NOT IN " + named), 0);
    EXPECT_EQ(
        number("SELECT count(*) FROM " + named + " WHERE line NOT IN (SELECT id FROM classics)"),
        0);
    EXPECT_GT(number("SELECT count(*) FROM classics"), 0);
}

// The characters offered for given names: a reviewed part of the standard's first two levels
// (and a few beyond), each one a single character the stroke table counts, with one of the
// allowed words in each column, a grade and a meaning. The size bounds catch a lost exclusion list
// (every character) as well as one that leaves too few characters to choose from.
TEST_F(BuiltDatabaseTest, NameCharactersAreAReviewedLexicon) {
    const std::int64_t pool = number("SELECT count(*) FROM name_characters");
    EXPECT_GE(pool, 1000);
    EXPECT_LE(pool, 4000);
    EXPECT_EQ(number("SELECT count(*) FROM name_characters n JOIN china c USING (CNword)"
                     " WHERE length(n.CNword) = 1 AND typeof(c.BH) = 'integer' AND c.BH > 0"),
              pool);
    EXPECT_EQ(number("SELECT count(*) FROM name_characters"
                     " WHERE typeof(tgh) = 'integer' AND tgh BETWEEN 0 AND 8105"
                     " AND typeof(grade) = 'integer' AND grade BETWEEN 1 AND 3"
                     " AND place IN ('first', 'second', 'either') AND use IN ('general', 'classic')"
                     " AND length(meaning) BETWEEN 4 AND 14"),
              pool);
    for (const char* gender : {"男", "女", "中"}) {
        EXPECT_GT(number(std::string("SELECT count(*) FROM name_characters WHERE gender = '") +
                         gender + "' AND grade = 3"),
                  0)
            << gender;
    }
    EXPECT_EQ(number("SELECT count(*) FROM name_characters WHERE gender IN ('男', '女', '中')"),
              pool);
}

// One reading per character whichever table a caller asks: a pool character reads as in the
// readings table, and every key of both reading tables is a key of the stroke table.
TEST_F(BuiltDatabaseTest, ReadingTablesAgreeWithTheOtherTables) {
    EXPECT_EQ(
        number("SELECT count(*) FROM name_characters n LEFT JOIN character_reading r USING (CNword)"
               " WHERE r.pinyin IS NOT n.pinyin"),
        0);
    for (const char* table : {"character_reading", "surname_readings"}) {
        EXPECT_EQ(number(std::string("SELECT count(*) FROM ") + table +
                         " WHERE CNword NOT IN (SELECT CNword FROM china)"),
                  0)
            << table;
    }
    // Every one-character key but a few rare ones that Unihan gives no reading.
    EXPECT_LT(number("SELECT count(*) FROM china WHERE length(CNword) = 1"
                     " AND CNword NOT IN (SELECT CNword FROM character_reading)"),
              50);
}

TEST_F(BuiltDatabaseTest, EveryCompoundSurnameHasAReading) {
    EXPECT_EQ(number("SELECT count(*) FROM china WHERE length(CNword) = 2"
                     " AND CNword NOT IN (SELECT CNword FROM surname_readings)"),
              0);
}

// Lowercase pinyin with the tone marked on a vowel (or on ń, ň, ǹ); a syllable in the neutral
// tone carries no mark. Returns the number of marks, or -1 for anything else.
int toneMarks(std::string_view pinyin) {
    static const std::vector<std::string> marked{"ā", "á", "ǎ", "à", "ē", "é", "ě", "è", "ī",
                                                 "í", "ǐ", "ì", "ō", "ó", "ǒ", "ò", "ū", "ú",
                                                 "ǔ", "ù", "ǖ", "ǘ", "ǚ", "ǜ", "ń", "ň", "ǹ"};
    int marks = 0;
    while (!pinyin.empty()) {
        if (pinyin.front() >= 'a' && pinyin.front() <= 'z') {
            pinyin.remove_prefix(1);
        } else if (pinyin.starts_with("ü")) {
            pinyin.remove_prefix(std::string_view("ü").size());
        } else {
            const auto mark = std::ranges::find_if(
                marked, [&](const std::string& letter) { return pinyin.starts_with(letter); });
            if (mark == marked.end()) {
                return -1;
            }
            pinyin.remove_prefix(mark->size());
            ++marks;
        }
    }
    return marks;
}

// At most one tone mark for each character of the key, and nothing but pinyin letters.
TEST_F(BuiltDatabaseTest, ReadingsAreToneMarkedPinyin) {
    for (const char* table : {"name_characters", "character_reading", "surname_readings"}) {
        SqliteStatement rows(*db_,
                             std::string("SELECT CNword, length(CNword), pinyin FROM ") + table);
        while (rows.step()) {
            const int marks = toneMarks(rows.columnBytes(2));
            EXPECT_GE(marks, 0) << table << ": " << rows.columnBytes(0) << " "
                                << rows.columnBytes(2);
            EXPECT_LE(marks, rows.columnInteger(1)) << table << ": " << rows.columnBytes(0);
        }
    }
}

TEST(ToneMarks, AcceptOnlyLowercasePinyinLetters) {
    for (const auto& [pinyin, marks] :
         std::initializer_list<std::pair<std::string_view, int>>{{"lì", 1},
                                                                 {"de", 0},
                                                                 {"lǜ", 1},
                                                                 {"lü", 0},
                                                                 {"ń", 1},
                                                                 {"ōuyáng", 2},
                                                                 {"li4", -1},
                                                                 {"Lì", -1},
                                                                 {"li ", -1},
                                                                 {"", 0}}) {
        EXPECT_EQ(toneMarks(pinyin), marks) << pinyin;
    }
}

// Readings worked out by hand: the first reading of a character (罗 by the 2013 dictionary, as
// Unihan's list starts with an old one), and the surname's own where it differs.
TEST_F(BuiltDatabaseTest, KnownReadings) {
    for (const auto& [table, key, pinyin] :
         std::initializer_list<std::tuple<const char*, const char*, const char*>>{
             {"character_reading", "李", "lǐ"},
             {"character_reading", "单", "dān"},
             {"character_reading", "罗", "luó"},
             {"surname_readings", "单", "shàn"},
             {"surname_readings", "單", "shàn"},
             {"surname_readings", "曾", "zēng"},
             {"surname_readings", "欧阳", "ōuyáng"},
             {"surname_readings", "歐陽", "ōuyáng"},
             {"surname_readings", "尉迟", "yùchí"},
             {"surname_readings", "万俟", "mòqí"},
             {"name_characters", "丽", "lì"}}) {
        SqliteStatement row(*db_,
                            std::string("SELECT pinyin FROM ") + table + " WHERE CNword = ?1");
        row.bindText(1, key);
        ASSERT_TRUE(row.step()) << table << ": " << key;
        EXPECT_EQ(row.columnBytes(0), pinyin) << table << ": " << key;
    }
}

// The page's files, built beside it: 起名's file holds no lookup table, and read beside the
// reading's file it gives 起名 what the whole file gives.
TEST(BuiltPageData, TheTwoFilesTogetherGiveWhatTheWholeFileGives) {
    const std::filesystem::path folder = kDatabase.parent_path();
    SuggestionData whole = loadSuggestionData({kDatabase.string(), password()});
    const ConnectionSettings reading{(folder / "wugeshu-reading.sqlite").string(), ""};
    const ConnectionSettings naming{(folder / "wugeshu-naming.sqlite").string(), ""};
    SuggestionData page = loadSuggestionData(reading, naming);
    ASSERT_EQ(page.pool.characters.size(), whole.pool.characters.size());
    for (std::size_t i = 0; i < whole.pool.characters.size(); ++i) {
        const GbkString& character = whole.pool.characters[i].character;
        ASSERT_EQ(page.pool.characters[i].character, character);
        whole.lookup.findStrokes(character);
        page.lookup.findStrokes(character);
        EXPECT_EQ(page.lookup.field("BH"), whole.lookup.field("BH")) << gbkToUtf8(character);
    }
    EXPECT_EQ(page.pool.surnameReadings, whole.pool.surnameReadings);
    EXPECT_EQ(page.pool.ordinaryWords, whole.pool.ordinaryWords);
    EXPECT_EQ(page.countedForms, whole.countedForms);
    EXPECT_EQ(page.skipped, whole.skipped);
    for (std::int32_t number = 1; number <= 81; ++number) {
        whole.lookup.findNumber(number);
        page.lookup.findNumber(number);
        EXPECT_EQ(page.lookup.field("content"), whole.lookup.field("content")) << number;
    }
}

} // namespace
} // namespace wuge
