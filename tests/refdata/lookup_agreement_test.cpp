#include "lookup_implementations.h"
#include "reading/error.h"
#include "reading/gbk_text.h"
#include "refdata/memory_lookup.h"
#include "refdata/sqlite_connection.h"
#include "tests/support/error_of.h"
#include "tests/support/fixture_database.h"

#include <functional>
#include <gtest/gtest.h>

// Where the tables are declared or filled otherwise than the builder does it, the tables held in
// memory must answer as the file does, or be refused: never a different answer.

namespace {

using wuge::utf8ToGbk;
using wuge::testing::errorOf;
using wuge::testing::FixtureDatabase;
using wuge::testing::LookupImplementation;

// "81shu" again, with its key declared as `keyType`, and one row for each stored key (an SQL
// literal), its JX the literal itself.
void redeclareNumbers(FixtureDatabase& fixture, const std::string& keyType,
                      const std::vector<std::string>& keys) {
    std::string sql = "DROP TABLE \"81shu\"; CREATE TABLE \"81shu\" (ID " + keyType +
                      ", JX TEXT, FS INTEGER, wuxing TEXT, content TEXT);";
    for (const std::string& key : keys) {
        std::string quoted;
        for (const char c : key) {
            quoted += c == '\'' ? "''" : std::string(1, c);
        }
        sql += "INSERT INTO \"81shu\" VALUES (";
        sql += key;
        sql += ", '";
        sql += quoted;
        sql += "', 1, '', '');";
    }
    fixture.execute(sql);
}

class LookupAgreement : public ::testing::TestWithParam<LookupImplementation> {
protected:
    std::unique_ptr<wuge::LookupQuery> open(const FixtureDatabase& fixture) const {
        return wuge::testing::openLookup(GetParam(), fixture);
    }
};

INSTANTIATE_TEST_SUITE_P(BothImplementations, LookupAgreement, wuge::testing::kBothImplementations,
                         wuge::testing::implementationName);

// A key column of text compares a number with its decimal text only.
TEST_P(LookupAgreement, NumbersInAKeyColumnOfTextAreFoundByTheirText) {
    FixtureDatabase fixture;
    redeclareNumbers(fixture, "TEXT", {"7", "'08'", "8.0", "'9'", "' 10'", "'x'"});
    const auto lookup = open(fixture);
    const struct {
        std::int32_t number;
        const char* verdict;
    } cases[] = {{7, "7"}, {8, ""}, {9, "'9'"}, {10, ""}};
    for (const auto& c : cases) {
        lookup->findNumber(c.number);
        EXPECT_EQ(lookup->field("JX"), c.verdict) << c.number;
    }
}

// Whatever the key is declared as, and whatever form a row's key is stored in, the tables in
// memory find the row that the file finds.
TEST(LookupAgreementOfNumbers, MemoryFindsWhatTheFileFindsForEveryDeclaredType) {
    const std::vector<std::string> keys = {
        "7",     "7.0",  "7.5", "'7'",  "'07'", "'7.0'",      "' 7'",         "'7 '", "'x'",
        "X'37'", "NULL", "-3",  "'-3'", "'+8'", "2147483647", "'2147483647'", "1e20", "8"};
    const std::vector<std::int32_t> numbers = {-3, 0, 7, 8, 2147483647, -2147483647 - 1};
    for (const std::string type : {"INTEGER", "TEXT", "REAL", "NUMERIC", "BLOB", "", "VARCHAR(3)",
                                   "TEXT COLLATE NOCASE", "TEXT COLLATE RTRIM"}) {
        FixtureDatabase fixture;
        redeclareNumbers(fixture, type, keys);
        const auto file = wuge::testing::openLookup(LookupImplementation::Database, fixture);
        const auto memory = wuge::testing::openLookup(LookupImplementation::Memory, fixture);
        for (const std::int32_t number : numbers) {
            file->findNumber(number);
            memory->findNumber(number);
            EXPECT_EQ(memory->field("JX"), file->field("JX")) << type << ": " << number;
        }
    }
}

// Text keys are kept by their bytes; a key column that the engine compares otherwise would
// find rows that the copy cannot, so the copy is refused with a message that names it.
TEST(LookupAgreementOfTexts, AKeyColumnNotComparedByBytesIsRefused) {
    const struct {
        const char* table;
        std::string declaration;
        bool refused;
    } cases[] = {
        {"china", "CNword INTEGER, BH INTEGER", true},
        {"china", "CNword NUMERIC, BH INTEGER", true},
        {"china", "CNword TEXT COLLATE NOCASE, BH INTEGER", true},
        {"sancai", "SCWX REAL, JX TEXT, FS INTEGER", true},
        {"sancai", "SCWX TEXT COLLATE RTRIM, JX TEXT, FS INTEGER", true},
        {"china", "CNword, BH", false},
        {"china", "CNword VARCHAR(4) COLLATE binary, BH INTEGER", false},
        {"sancai", "SCWX BLOB, JX TEXT, FS INTEGER", false},
    };
    for (const auto& c : cases) {
        FixtureDatabase fixture;
        fixture.execute("DROP TABLE " + std::string(c.table) + "; CREATE TABLE " + c.table + " (" +
                        c.declaration + ")");
        wuge::SqliteConnection connection(fixture.path().string(),
                                          wuge::SqliteConnection::Mode::ReadOnly);
        connection.setKey(wuge::testing::kFixturePassword);
        const std::string error = errorOf([&] { wuge::MemoryLookup::load(connection); });
        if (!c.refused) {
            EXPECT_EQ(error, "no error") << c.declaration;
            continue;
        }
        EXPECT_NE(wuge::gbkToUtf8(error).find(std::string("参考数据表 ") + c.table + " 的 " +
                                              c.declaration.substr(0, c.declaration.find(' ')) +
                                              " 列声明为"),
                  std::string::npos)
            << wuge::gbkToUtf8(error);
    }
}

// A cell whose text is not UTF-8 fails when it is read, naming its table, row and column; the
// rest of the table reads as before.
TEST_P(LookupAgreement, ACellThatIsNotUtf8FailsByNameWhenRead) {
    FixtureDatabase fixture;
    fixture.addStandardRows();
    fixture.execute("INSERT INTO china VALUES ('龘', CAST(X'FF' AS TEXT));"
                    "INSERT INTO china VALUES (CAST(X'C0' AS TEXT), 3);"
                    "UPDATE \"81shu\" SET content = CAST(X'41FF' AS TEXT) WHERE ID = 5;"
                    "UPDATE sancai SET JX = CAST(X'E5' AS TEXT) WHERE SCWX = '木火土'");
    const auto lookup = open(fixture);
    const struct {
        std::function<void()> find;
        const char* field;
        std::string error; // UTF-8
    } cases[] = {
        {[&] { lookup->findStrokes(utf8ToGbk("龘")); }, "BH",
         "参考数据表 china 中“龘”一行的 BH 列：文本不是有效的 UTF-8（第 1 字节）"},
        {[&] { lookup->findNumber(5); }, "Content",
         "参考数据表 81shu 中“5”一行的 content 列：文本不是有效的 UTF-8（第 2 字节）"},
        {[&] { lookup->findCombination(utf8ToGbk("木火土")); }, "JX",
         "参考数据表 sancai 中“木火土”一行的 JX 列：文本不是有效的 UTF-8（第 1 字节）"},
        {[&] { lookup->findStrokes(utf8ToGbk("李")); }, "BH", ""},
        {[&] { lookup->findNumber(5); }, "JX", ""},
        {[&] { lookup->findCombination(utf8ToGbk("木火金")); }, "JX", ""},
    };
    for (const auto& c : cases) {
        c.find();
        const std::string error = errorOf([&] { lookup->field(c.field); });
        EXPECT_EQ(error == "no error" ? "" : wuge::gbkToUtf8(error), c.error) << c.field;
        lookup->close();
    }
}

// A column the reading needs and the table lacks fails when it is read, as the file's own
// lookup fails; the table's other columns still read.
TEST_P(LookupAgreement, AMissingColumnFailsWhenItIsRead) {
    FixtureDatabase fixture;
    fixture.addStandardRows();
    for (const auto& [table, kept] : {std::pair{"china", "CNword"},
                                      {"\"81shu\"", "ID, JX, FS, wuxing"},
                                      {"sancai", "SCWX, JX"}}) {
        fixture.execute(std::string("CREATE TABLE kept AS SELECT ") + kept + " FROM " + table +
                        "; DROP TABLE " + table + "; ALTER TABLE kept RENAME TO " + table);
    }
    const auto lookup = open(fixture);
    const struct {
        std::function<void()> find;
        const char* missing;
        const char* present;
    } cases[] = {
        {[&] { lookup->findStrokes(utf8ToGbk("李")); }, "BH", "CNword"},
        {[&] { lookup->findNumber(8); }, "content", "JX"},
        {[&] { lookup->findCombination(utf8ToGbk("木火土")); }, "FS", "JX"},
    };
    for (const auto& c : cases) {
        c.find();
        EXPECT_EQ(errorOf([&] { lookup->field(c.missing); }),
                  std::string("ADOQuery1: Field '") + c.missing + "' not found");
        EXPECT_NE(lookup->field(c.present), "") << c.missing;
    }
}

} // namespace
