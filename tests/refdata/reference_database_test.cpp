#include "lookup_implementations.h"
#include "reading/error.h"
#include "reading/gbk_text.h"
#include "reading/integer_conversion.h"
#include "reading/name_reading.h"
#include "refdata/connection_settings.h"
#include "refdata/reference_database.h"
#include "refdata/sqlite_connection.h"
#include "tests/support/error_of.h"
#include "tests/support/fixture_database.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using wuge::utf8ToGbk;
using wuge::testing::errorOf;
using wuge::testing::FixtureDatabase;

wuge::ReferenceDatabase openFixture(const FixtureDatabase& fixture,
                                    const std::string& password = wuge::testing::kFixturePassword) {
    return wuge::ReferenceDatabase({fixture.path().string(), password});
}

// What the reading sees of the tables, checked against both implementations of the lookups.
class Lookups : public ::testing::TestWithParam<wuge::testing::LookupImplementation> {
protected:
    std::unique_ptr<wuge::LookupQuery> open(const FixtureDatabase& fixture) const {
        return wuge::testing::openLookup(GetParam(), fixture);
    }
};

INSTANTIATE_TEST_SUITE_P(BothImplementations, Lookups, wuge::testing::kBothImplementations,
                         wuge::testing::implementationName);

TEST_P(Lookups, ReadsEveryValueThroughItsTextForm) {
    FixtureDatabase fixture;
    const struct {
        std::string stored;
        std::string text;
    } cases[] = {{"7", "7"},        {"-12", "-12"},       {"12.0", "12"},   {"12.5", "12.5"},
                 {"NULL", ""},      {"'x'", "x"},         {"' '", " "},     {"0.1", "0.1"},
                 {"1e20", "1e+20"}, {"'李'", "\xC0\xEE"}, {"X'4142'", "AB"}};
    // Keys built by append: GCC 12 warns wrongly (-Wrestrict) about `"k" + std::to_string(i)`.
    const auto key = [](std::size_t i) { return std::string("k").append(std::to_string(i)); };
    std::vector<FixtureDatabase::Strokes> rows;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        rows.push_back({key(i), cases[i].stored});
    }
    fixture.addStrokes(rows);
    const auto lookup = open(fixture);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        lookup->findStrokes(key(i));
        EXPECT_EQ(lookup->field("BH"), cases[i].text) << cases[i].stored;
    }
}

// A number read as a number is the one its text converts to, and only a whole number in range
// is read so: every other value goes through its text and its conversion, failures included.
TEST_P(Lookups, ANumberReadAsANumberIsTheOneItsTextGives) {
    FixtureDatabase fixture;
    const std::string stored[] = {
        "7",    "-3",   "0",     "2147483647", "-2147483648", "2147483648", "-2147483649",
        "12.0", "'12'", "' 12'", "'$FF'",      "NULL",        "X'3132'",    "'x'"};
    std::vector<FixtureDatabase::Strokes> rows;
    for (std::size_t i = 0; i < std::size(stored); ++i) {
        rows.push_back({std::string("k").append(std::to_string(i)), stored[i]});
    }
    fixture.addStrokes(rows);
    const auto lookup = open(fixture);
    for (std::size_t i = 0; i < std::size(stored); ++i) {
        lookup->findStrokes(std::string("k").append(std::to_string(i)));
        const std::string converted = errorOf([&] { wuge::toInteger(lookup->field("BH")); });
        if (const auto number = lookup->numberField("BH")) {
            EXPECT_EQ(converted, "no error") << stored[i];
            EXPECT_EQ(*number, wuge::toInteger(lookup->field("BH"))) << stored[i];
        } else {
            const bool wholeNumberInRange =
                GetParam() == wuge::testing::LookupImplementation::Database && i < 5;
            EXPECT_FALSE(wholeNumberInRange) << stored[i] << " read through its text";
        }
    }
    lookup->findStrokes("none");
    EXPECT_EQ(lookup->numberField("BH"), std::nullopt);
    EXPECT_EQ(lookup->numberField("nothing"), std::nullopt);
}

TEST_P(Lookups, LooksUpEachTableByItsKey) {
    FixtureDatabase fixture;
    fixture.addStandardRows();
    const auto lookup = open(fixture);
    auto& database = *lookup;

    database.findStrokes(utf8ToGbk("欧阳"));
    EXPECT_EQ(database.field("BH"), "32");

    database.findNumber(15);
    EXPECT_EQ(database.field("JX"), utf8ToGbk("凶"));
    EXPECT_EQ(database.field("FS"), "15");
    EXPECT_EQ(database.field("wuxing"), utf8ToGbk("土"));
    EXPECT_EQ(database.field("content"), utf8ToGbk("数15第一段<BR>第二段"));

    database.findCombination(utf8ToGbk("木火土"));
    EXPECT_EQ(database.field("FS"), "60");
    EXPECT_EQ(database.field("fs"), "60"); // names match without regard to case
    EXPECT_EQ(database.field("Scwx"), utf8ToGbk("木火土"));
}

TEST_P(Lookups, AKeyWithoutRowReadsEmptyButAMissingColumnFails) {
    FixtureDatabase fixture;
    fixture.addStandardRows();
    const auto lookup = open(fixture);
    auto& database = *lookup;
    // Before any lookup, and after a closed one, there is no result to read from.
    EXPECT_EQ(errorOf([&] { database.field("BH"); }), "ADOQuery1: Field 'BH' not found");
    const struct {
        std::function<void()> find;
        const char* field;
    } finds[] = {
        {[&] { database.findStrokes(utf8ToGbk("龘")); }, "BH"},
        {[&] { database.findStrokes("\xC0"); }, "BH"}, // half a character: not GBK, finds nothing
        {[&] { database.findStrokes(""); }, "BH"},
        {[&] { database.findNumber(0); }, "JX"},
        {[&] { database.findNumber(82); }, "FS"},
        {[&] { database.findCombination("' OR 1=1 --"); }, "FS"},
    };
    for (const auto& f : finds) {
        f.find();
        EXPECT_EQ(database.field(f.field), "") << f.field;
    }
    EXPECT_EQ(errorOf([&] { database.field("nope"); }), "ADOQuery1: Field 'nope' not found");
    database.findNumber(1);
    EXPECT_EQ(errorOf([&] { database.field("BH"); }), "ADOQuery1: Field 'BH' not found");
    database.close();
    EXPECT_EQ(errorOf([&] { database.field("JX"); }), "ADOQuery1: Field 'JX' not found");
}

TEST_P(Lookups, ExtraColumnsAreIgnoredAndDuplicatesGiveTheFirstRow) {
    FixtureDatabase fixture;
    fixture.addStrokes({{"a", "3"}, {"a", "4"}});
    fixture.addNumbers({{5, "x", 1, "", ""}, {5, "y", 2, "", ""}});
    fixture.addCombinations({{"k", "x", 1}, {"k", "y", 2}});
    fixture.execute("ALTER TABLE china ADD COLUMN pinyin TEXT");
    const auto lookup = open(fixture);
    lookup->findStrokes("a");
    EXPECT_EQ(lookup->field("BH"), "3");
    EXPECT_EQ(lookup->field("pinyin"), "");
    lookup->findNumber(5);
    EXPECT_EQ(lookup->field("JX"), "x");
    lookup->findCombination("k");
    EXPECT_EQ(lookup->field("FS"), "1");
}

// Numbers are found by value, also where the table stores them in another form.
TEST_P(Lookups, NumbersAreFoundByValue) {
    FixtureDatabase fixture;
    fixture.execute("INSERT INTO \"81shu\" VALUES (7.0, 'seven', 1, '', ''), ('8', 'eight', 1, "
                    "'', ''), (9.5, 'half', 1, '', ''), ('x', 'text', 1, '', '')");
    const auto lookup = open(fixture);
    const struct {
        std::int32_t number;
        const char* verdict;
    } cases[] = {{7, "seven"}, {8, "eight"}, {9, ""}, {10, ""}};
    for (const auto& c : cases) {
        lookup->findNumber(c.number);
        EXPECT_EQ(lookup->field("JX"), c.verdict) << c.number;
    }
}

TEST(ReferenceDatabase, OpensOnlyOnTheFirstLookupAndRetriesUntilItSucceeds) {
    FixtureDatabase fixture;
    const auto later = fixture.directory() / "later.dat";
    wuge::ReferenceDatabase database({later.string(), wuge::testing::kFixturePassword});
    EXPECT_FALSE(database.isOpen());
    EXPECT_EQ(errorOf([&] { database.findStrokes("a"); }),
              later.string() + ": unable to open database file");
    EXPECT_FALSE(std::filesystem::exists(later)) << "a lookup created the file";

    fixture.addStandardRows();
    std::filesystem::copy_file(fixture.path(), later);
    database.findStrokes(utf8ToGbk("李"));
    EXPECT_TRUE(database.isOpen());
    EXPECT_EQ(database.field("BH"), "7");
}

TEST(ReferenceDatabase, FilesThatAreNoUsableDatabaseFailWithTheEngineMessage) {
    FixtureDatabase fixture;
    fixture.addStandardRows();
    const auto dir = fixture.directory();
    std::ofstream(dir / "text.dat") << "this is just text, not a database file at all\n";
    std::ofstream(dir / "empty-looking.dat") << std::string(4096, '\0');
    {
        wuge::SqliteConnection plain((dir / "plain.dat").string(),
                                     wuge::SqliteConnection::Mode::CreateWrite);
        plain.execute("CREATE TABLE china (CNword TEXT, BH INTEGER)");
    }
    std::filesystem::create_directory(dir / "folder.dat");
    const struct {
        std::string file;
        std::string password;
        std::string message;
    } cases[] = {
        {"wugeshu.dat", "wrong", "file is not a database"},
        {"wugeshu.dat", "", "file is not a database"},
        {"text.dat", "x", "file is not a database"},
        {"plain.dat", "x", "file is not a database"},
        {"missing.dat", "x", "unable to open database file"},
        {"folder.dat", "x", "file is not a database"},
    };
    for (const auto& c : cases) {
        wuge::ReferenceDatabase database({(dir / c.file).string(), c.password});
        EXPECT_EQ(errorOf([&] { database.findNumber(1); }),
                  (dir / c.file).string() + ": " + c.message)
            << c.file;
        EXPECT_FALSE(database.isOpen());
    }
}

TEST(ReferenceDatabase, AMissingTableFailsWhenItIsLookedUp) {
    FixtureDatabase fixture;
    fixture.addStandardRows();
    fixture.execute("DROP TABLE sancai");
    auto database = openFixture(fixture);
    database.findNumber(1);
    EXPECT_EQ(errorOf([&] { database.findCombination("x"); }),
              fixture.path().string() + ": no such table: sancai");
}

TEST(ReferenceDatabase, MessagesNameTheFileByItsFullPath) {
    const struct {
        std::string path;
        std::string named;
    } cases[] = {
        {"no-such-file.dat", (std::filesystem::current_path() / "no-such-file.dat").string()},
        {"/no such dir/\xff\xfe.dat", "/no such dir/??.dat"}, // bytes that are no UTF-8
        {"/no such dir/李.dat", "/no such dir/\xC0\xEE.dat"}, // shown in GBK, like every text
    };
    for (const auto& c : cases) {
        wuge::ReferenceDatabase database({c.path, "x"});
        EXPECT_EQ(errorOf([&] { database.findNumber(1); }),
                  c.named + ": unable to open database file");
    }
}

// The file is locked for reading only while a reading runs: writers get in between readings,
// however the last one ended, and the next reading sees what they wrote.
TEST(ReferenceDatabase, WritersGetInBetweenReadings) {
    FixtureDatabase fixture;
    fixture.addStandardRows();
    fixture.execute("UPDATE \"81shu\" SET FS = 'x' WHERE ID = 22");
    auto database = openFixture(fixture);
    const struct {
        const char* what;
        std::string given;
        std::string error;
    } readings[] = {
        {"a complete reading", "明", ""},
        {"a reading that fails at a missing character", "龘", "'' is not a valid integer value"},
        {"a reading that fails with a row current", "明华", "'x' is not a valid integer value"},
    };
    int strokes = 7;
    for (const auto& r : readings) {
        EXPECT_EQ(errorOf([&] { wuge::readName(utf8ToGbk("李"), utf8ToGbk(r.given), database); }),
                  r.error.empty() ? "no error" : r.error)
            << r.what;
        ++strokes;
        EXPECT_EQ(errorOf([&] {
                      fixture.execute("UPDATE china SET BH = " + std::to_string(strokes) +
                                      " WHERE CNword = '李'");
                  }),
                  "no error")
            << r.what;
        database.findStrokes(utf8ToGbk("李"));
        EXPECT_EQ(database.field("BH"), std::to_string(strokes)) << r.what;
        database.close();
    }
}

// Where a field was found is remembered, but a writer may rebuild a table between readings with
// its columns elsewhere, or without the field.
TEST(ReferenceDatabase, FieldsAreFoundAgainWhenAWriterChangesTheTable) {
    FixtureDatabase fixture;
    fixture.addStandardRows();
    auto database = openFixture(fixture);
    const struct {
        const char* what;
        const char* change;
        std::string strokes;
    } changes[] = {
        {"as built", "", "7"},
        {"a column put before the others",
         "CREATE TABLE moved (extra TEXT, BH TEXT, CNword TEXT); "
         "INSERT INTO moved SELECT 'x', BH + 1, CNword FROM china; "
         "DROP TABLE china; ALTER TABLE moved RENAME TO china",
         "8"},
        {"the field renamed",
         "ALTER TABLE china RENAME TO old; "
         "CREATE TABLE china (extra TEXT, strokes TEXT, CNword TEXT); "
         "INSERT INTO china SELECT extra, BH, CNword FROM old",
         "ADOQuery1: Field 'BH' not found"},
    };
    for (const auto& c : changes) {
        if (*c.change != '\0') {
            EXPECT_EQ(errorOf([&] { fixture.execute(c.change); }), "no error") << c.what;
        }
        database.findStrokes(utf8ToGbk("李"));
        std::string strokes;
        const std::string error = errorOf([&] { strokes = database.field("BH"); });
        EXPECT_EQ(strokes.empty() ? error : strokes, c.strokes) << c.what;
        database.close();
    }
}

// Rows found are kept while the file is unchanged: a kept row reads as the file does, an
// unreadable cell fails each time it is read, a row is found again once more keys have been
// looked up than are kept, and a writer's change is seen by the next transaction.
TEST(ReferenceDatabase, KeptRowsReadAsTheFileDoes) {
    FixtureDatabase fixture;
    fixture.addStandardRows();
    fixture.execute("UPDATE \"81shu\" SET content = CAST(X'41FF' AS TEXT) WHERE ID = 5");
    auto database = openFixture(fixture);
    const std::string unreadable =
        utf8ToGbk("参考数据表 81shu 中“5”一行的 content 列：文本不是有效的 UTF-8（第 2 字节）");
    const std::string longKey = utf8ToGbk("欧阳欧阳欧阳欧阳欧阳"); // longer than a kept key
    {
        const wuge::ReferenceDatabase::ReadingGroup group(database);
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE("pass " + std::to_string(pass));
            database.findNumber(5);
            EXPECT_EQ(errorOf([&] { database.field("content"); }), unreadable);
            EXPECT_EQ(database.field("JX"), utf8ToGbk("凶"));
            EXPECT_EQ(database.numberField("FS"), 5);
            database.findStrokes(longKey);
            EXPECT_EQ(database.field("BH"), "");
            EXPECT_EQ(database.numberField("BH"), std::nullopt);
            for (int number = 1; number <= 5000; ++number) {
                database.findNumber(number);
            }
            EXPECT_EQ(database.field("JX"), "");
            database.findNumber(6);
            EXPECT_EQ(database.field("JX"), utf8ToGbk("吉"));
            database.close();
        }
    }
    fixture.execute("UPDATE \"81shu\" SET JX = '大吉' WHERE ID = 6");
    database.findNumber(6);
    EXPECT_EQ(database.field("JX"), utf8ToGbk("大吉"));
    database.close();
}

TEST(ReferenceDatabase, AReadingGroupHoldsItsTransactionUntilItEnds) {
    FixtureDatabase fixture;
    fixture.addStandardRows();
    auto database = openFixture(fixture);
    {
        const wuge::ReferenceDatabase::ReadingGroup group(database);
        for (const char* given : {"明", "龘", "明华"}) {
            errorOf([&] { wuge::readName(utf8ToGbk("李"), utf8ToGbk(given), database); });
        }
        EXPECT_TRUE(database.inReadTransaction());
    }
    EXPECT_FALSE(database.inReadTransaction());
    EXPECT_EQ(errorOf([&] { fixture.execute("UPDATE china SET BH = 9 WHERE CNword = '李'"); }),
              "no error");
}

// A writer may hold the file just as a group's reading begins its transaction. The failed
// beginning must leave no transaction behind, in which the next readings would run without
// checking the schema, and no column remembered from before the writer's change.
TEST(ReferenceDatabase, AFailedBeginningLeavesNoTransactionAndNoColumnsBehind) {
    FixtureDatabase fixture;
    fixture.addStandardRows();
    auto database = openFixture(fixture);
    database.findStrokes(utf8ToGbk("李"));
    EXPECT_EQ(database.field("BH"), "7");
    database.close();

    wuge::SqliteConnection writer(fixture.path().string(),
                                  wuge::SqliteConnection::Mode::CreateWrite);
    writer.setKey(wuge::testing::kFixturePassword);
    const wuge::ReferenceDatabase::ReadingGroup group(database);
    writer.execute("BEGIN EXCLUSIVE");
    EXPECT_EQ(errorOf([&] { database.findStrokes(utf8ToGbk("李")); }),
              fixture.path().string() + ": database is locked");
    EXPECT_FALSE(database.inReadTransaction());
    writer.execute("CREATE TABLE moved (CNword TEXT, BHk INTEGER, BH INTEGER); "
                   "INSERT INTO moved SELECT CNword, BH + 3, BH FROM china; "
                   "DROP TABLE china; ALTER TABLE moved RENAME TO china; COMMIT");
    database.findStrokes(utf8ToGbk("李"));
    EXPECT_EQ(database.field("BH"), "7");
}

TEST(ReferenceDatabase, NeverWritesTheFile) {
    FixtureDatabase fixture;
    fixture.addStandardRows();
    const auto before = std::filesystem::last_write_time(fixture.path());
    const auto size = std::filesystem::file_size(fixture.path());
    {
        auto database = openFixture(fixture);
        database.findStrokes(utf8ToGbk("李"));
        database.findNumber(8);
        database.close();
    }
    EXPECT_EQ(std::filesystem::last_write_time(fixture.path()), before);
    EXPECT_EQ(std::filesystem::file_size(fixture.path()), size);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(fixture.directory()), {}), 1)
        << "a journal or other file was left beside the database";
}

TEST(ConnectionSettings, TheDatabaseLiesBesideTheExecutable) {
    EXPECT_EQ(wuge::databasePathBeside("/opt/wuge/bin/wuge"), "/opt/wuge/bin/wugeshu.dat");
    EXPECT_EQ(wuge::databasePathBeside("/wuge"), "/wugeshu.dat");
    EXPECT_EQ(wuge::databasePathBeside("wuge"), "wugeshu.dat");
    EXPECT_EQ(wuge::databasePathBeside("/a.b/c"), "/a.b/wugeshu.dat");
}

} // namespace
