// The reference database as the build makes it from the committed sources, read with the
// password the programs beside it use.
#include "app/common/settings.h"
#include "reading/gbk_text.h"
#include "refdata/reference_database.h"
#include "refdata/sqlite_connection.h"
#include "refdata/sqlite_statement.h"

#include <QString>
#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>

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
    for (const auto& [table, key] :
         {std::pair{"china", "CNword"}, {"\"81shu\"", "ID"}, {"sancai", "SCWX"}}) {
        EXPECT_EQ(
            number(std::string("SELECT count(*) - count(DISTINCT ") + key + ") FROM " + table), 0)
            << table;
    }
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
                                        {"sancai", "JX"}}) {
        SqliteStatement rows(*db_, std::string("SELECT ") + column + " FROM " + table);
        while (rows.step()) {
            const std::string_view text = rows.columnBytes(0);
            EXPECT_NO_THROW(utf8ToGbk(text)) << table << "." << column << ": " << text;
        }
    }
}

} // namespace
} // namespace wuge
