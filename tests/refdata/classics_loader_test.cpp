// The classics table read back from an encrypted file: its order, and every way a row can be bad.
#include "reading/error.h"
#include "reading/gbk_text.h"
#include "refdata/classics_loader.h"
#include "refdata/sqlite_connection.h"
#include "tests/support/fixture_database.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace wuge {
namespace {

using testing::FixtureDatabase;
using ::testing::HasSubstr;
using testing::kFixturePassword;

// Without column types, so that a test can store any kind of value.
constexpr auto kUntypedTable =
    "CREATE TABLE classics (id INTEGER PRIMARY KEY, collection, title, author, line)";

std::vector<ClassicLine> load(const FixtureDatabase& fixture) {
    SqliteConnection connection(fixture.path().string(), SqliteConnection::Mode::ReadOnly);
    connection.setKey(kFixturePassword);
    return loadClassics(connection);
}

std::string failureOf(const FixtureDatabase& fixture) {
    try {
        load(fixture);
    } catch (const Error& error) {
        return gbkToUtf8(error.what());
    }
    return "no failure";
}

TEST(ClassicsLoader, ReadsTheLinesInTheOrderOfTheirIds) {
    FixtureDatabase fixture;
    fixture.execute(std::string(kUntypedTable) +
                    "; INSERT INTO classics VALUES"
                    " (2, '楚辞', '离骚', '屈原', '路漫漫其修远兮，吾将上下而求索。'),"
                    " (1, '诗经', '郑风·子衿', '', '青青子衿，悠悠我心。')");
    const std::vector<ClassicLine> lines = load(fixture);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0].collection, "诗经");
    EXPECT_EQ(lines[0].title, "郑风·子衿");
    EXPECT_EQ(lines[0].author, "");
    EXPECT_EQ(lines[0].line, "青青子衿，悠悠我心。");
    EXPECT_EQ(lines[1].author, "屈原");
    EXPECT_EQ(lines[1].line, "路漫漫其修远兮，吾将上下而求索。");
}

TEST(ClassicsLoader, SaysWhenTheFileIsOlderThanTheTable) {
    const FixtureDatabase fixture;
    EXPECT_THAT(failureOf(fixture), HasSubstr("没有起名用的表 classics"));
}

struct BadRow {
    const char* name;
    const char* values;
    const char* message;
};

void PrintTo(const BadRow& row, std::ostream* out) {
    *out << row.name;
}

class ClassicsBadRow : public ::testing::TestWithParam<BadRow> {};

TEST_P(ClassicsBadRow, IsReportedWithTableRowAndColumn) {
    FixtureDatabase fixture;
    fixture.execute(std::string(kUntypedTable) + "; INSERT INTO classics VALUES " +
                    "(1, '诗经', '郑风·子衿', '', '青青子衿，悠悠我心。'), " + GetParam().values);
    EXPECT_THAT(failureOf(fixture), HasSubstr(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ClassicsBadRow,
    ::testing::Values(BadRow{"NullTitle", "(5, '诗经', NULL, '', '青青子佩')",
                             "表 classics 中 id 为 5 的行，列 title 不是文字"},
                      BadRow{"NumberAsAuthor", "(6, '楚辞', '离骚', 7, '路漫漫')",
                             "表 classics 中 id 为 6 的行，列 author 不是文字"},
                      BadRow{"BlobAsLine", "(7, '楚辞', '离骚', '屈原', X'E8B7AF')",
                             "表 classics 中 id 为 7 的行，列 line 不是文字"},
                      BadRow{"TextThatIsNoUtf8",
                             "(8, CAST(X'E8B7' AS TEXT), '离骚', '屈原', '路漫漫')",
                             "表 classics 中 id 为 8 的行，列 collection 不是有效的 UTF-8 文字"},
                      BadRow{"EmptyLine", "(9, '诗经', '郑风·子衿', '', '')",
                             "表 classics 中 id 为 9 的行，列 line 是空的"}),
    [](const auto& test) { return test.param.name; });

} // namespace
} // namespace wuge
