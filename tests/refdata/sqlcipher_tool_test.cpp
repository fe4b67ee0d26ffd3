// Files made by Debian's sqlcipher tool (SQLCipher 3) open in our engine, and files made by our
// engine open in the tool: the reference databases already handed out keep working.
#include "refdata/sqlite_connection.h"
#include "refdata/sqlite_statement.h"
#include "tests/support/fixture_database.h"
#include "tests/support/temporary_directory.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using wuge::SqliteConnection;
using wuge::SqliteStatement;

constexpr auto kPassword = "582739kestrel";

// Runs the tool on `database` with `sql` as its input; returns what it printed.
std::string runTool(const fs::path& database, const std::string& sql) {
    const wuge::testing::TemporaryDirectory scratch;
    const fs::path input = scratch.path() / "input.sql";
    const fs::path output = scratch.path() / "output.txt";
    std::ofstream(input) << "PRAGMA key = '" << kPassword << "';\n" << sql << '\n';
    // The temporary paths hold no character that the shell would read.
    const std::string command = std::string(WUGE_SQLCIPHER_TOOL) + " -batch '" + database.string() +
                                "' < '" + input.string() + "' > '" + output.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream printed(output);
    std::string text{std::istreambuf_iterator<char>(printed), {}};
    EXPECT_EQ(status, 0) << text;
    return text;
}

TEST(SqlcipherTool, ItsFileOpensInOurEngine) {
    const wuge::testing::TemporaryDirectory folder;
    const fs::path file = folder.path() / "made-by-tool.dat";
    runTool(file, "CREATE TABLE china (CNword TEXT, BH INTEGER);"
                  "INSERT INTO china VALUES ('李', 7), ('欧阳', 32);");

    SqliteConnection connection(file.string(), SqliteConnection::Mode::ReadOnly);
    connection.setKey(kPassword);
    SqliteStatement select(connection, "SELECT CNword, BH FROM china ORDER BY BH");
    std::ostringstream rows;
    while (select.step()) {
        rows << select.columnBytes(0) << '=' << select.columnInteger(1) << ';';
    }
    EXPECT_EQ(rows.str(), "李=7;欧阳=32;");
}

TEST(SqlcipherTool, OurFileOpensInTheTool) {
    wuge::testing::FixtureDatabase fixture(kPassword);
    fixture.addStrokes({{"李", "7"}, {"欧阳", "32"}});

    EXPECT_EQ(runTool(fixture.path(), "SELECT CNword || '=' || BH FROM china ORDER BY BH;"),
              "李=7\n欧阳=32\n");
}

TEST(SqlcipherTool, AWrongKeyIsRefusedWithTheEnginesMessage) {
    const wuge::testing::TemporaryDirectory folder;
    const fs::path file = folder.path() / "made-by-tool.dat";
    runTool(file, "CREATE TABLE t (a);");

    SqliteConnection connection(file.string(), SqliteConnection::Mode::ReadOnly);
    connection.setKey("not-the-password");
    try {
        connection.execute("SELECT count(*) FROM sqlite_master");
        FAIL() << "a wrong key opened the file";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("file is not a database"), std::string::npos)
            << error.what();
    }
}

} // namespace
