#include "tests/support/cli_installation.h"
#include "tests/support/fixture_database.h"

#include <gtest/gtest.h>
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

} // namespace
