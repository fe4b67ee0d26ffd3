#include "tests/support/cli_installation.h"
#include "tests/support/fixture_database.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

// A database from someone else, given with --db or put beside the program, ends a reading and a
// list of suggestions alike with a message and exit code 1: never a crash, never a spin.

namespace {

using wuge::testing::CliInstallation;
using wuge::testing::FixtureDatabase;

TEST(HostileDatabase, FailsWithAMessageAndExitCodeOne) {
    const struct {
        const char* what;
        std::string sql;
        std::string schemaEdit; // written into sqlite_schema directly, after `sql`
        std::string message;
    } cases[] = {
        // Crashed SQLite 3.15 (CVE-2018-8740): a table's entry rewritten as CREATE TABLE ... AS.
        {"a schema entry edited", "",
         "UPDATE sqlite_schema SET sql = 'CREATE TABLE china AS SELECT 1 AS CNword, 7 AS BH' "
         "WHERE name = 'china'",
         "malformed database schema (china)"},
        // Spun at full speed until killed.
        {"an endless recursive view as china",
         "DROP TABLE china; CREATE VIEW china (CNword, BH) AS WITH RECURSIVE r(n) AS "
         "(SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT '李', n FROM r",
         "", "参考数据表 china 是视图，不是普通的表：数据库文件已损坏."},
    };
    const std::vector<std::vector<std::string>> runs = {{"李", "明"}, {"--suggest", "李"}};
    for (const auto& c : cases) {
        FixtureDatabase fixture;
        fixture.addStandardRows();
        fixture.addNameCharacters({{"明", "ming2", "中"}});
        if (!c.sql.empty()) {
            fixture.execute(c.sql);
        }
        if (!c.schemaEdit.empty()) {
            fixture.editSchema(c.schemaEdit);
        }
        const CliInstallation cli(WUGE_CLI_PATH, fixture.directory());
        cli.writeSettings("[database]\npassword=" + std::string(wuge::testing::kFixturePassword) +
                          "\n");
        for (const auto& arguments : runs) {
            const auto result = cli.run(arguments);
            EXPECT_EQ(result.signal, 0) << c.what << ' ' << arguments[0];
            EXPECT_EQ(result.exitCode, 1) << c.what << ' ' << arguments[0];
            EXPECT_EQ(result.out, "") << c.what << ' ' << arguments[0];
            EXPECT_EQ(result.err, fixture.path().string() + ": " + c.message + "\n")
                << c.what << ' ' << arguments[0];
        }
    }
}

// A text of the file is shown as text: a line break in a verdict, an escape sequence in an
// interpretation, a tab or a line feed in a meaning never acts on the terminal nor splits a line
// or a field.
TEST(HostileDatabase, TextsOfTheFileNeverReachTheTerminalRaw) {
    FixtureDatabase fixture;
    fixture.addStandardRows();
    fixture.addNameCharacters(
        {{"明", "míng", "中", 2, "either", "general", "寓\t意\n好"}, {"华", "huá", "中"}});
    fixture.addReadings({{"李", "lǐ"}});
    const CliInstallation cli(WUGE_CLI_PATH, fixture.directory());
    cli.writeSettings("[database]\npassword=" + std::string(wuge::testing::kFixturePassword) +
                      "\n");

    // 李明: heaven 8, person 15; 王华: heaven 5.
    fixture.execute("UPDATE \"81shu\" SET content = 'a' || char(27) || '[2J' WHERE ID = 15");
    const auto escape = cli.run({"李", "明"});
    EXPECT_EQ(escape.exitCode, 0) << escape.err;
    EXPECT_EQ(escape.out.find('\x1b'), std::string::npos);
    EXPECT_NE(escape.out.find("\na\uFFFD[2J\n"), std::string::npos) << escape.out;

    const auto list = cli.run({"--suggest", "李", "--length", "1", "--unfiltered"});
    EXPECT_EQ(list.exitCode, 0) << list.err;
    std::istringstream lines(list.out);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        EXPECT_EQ(std::ranges::count(line, '\t'), 10) << line;
    }
    EXPECT_EQ(count, 2) << list.out;
    EXPECT_NE(list.out.find("\t寓\uFFFD意\uFFFD好\t"), std::string::npos) << list.out;

    fixture.execute("UPDATE \"81shu\" SET JX = '吉' || char(10) || '凶' WHERE ID = 5");
    const auto verdict = cli.run({"王", "华"});
    EXPECT_EQ(verdict.exitCode, 1);
    EXPECT_EQ(verdict.out, "");
    EXPECT_EQ(verdict.err, "参考数据表 81shu 中“5”一行的 JX 列：“吉\uFFFD凶”不是吉凶的断语.\n");
}

} // namespace
