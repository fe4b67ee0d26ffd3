// A file from someone else cannot make the program run code or spin: a table that the program
// reads and that is anything but a plain table is reported by name, and no statement runs for
// ever.
#include "reading/error.h"
#include "reading/gbk_text.h"
#include "refdata/reference_database.h"
#include "refdata/reference_table_list.h"
#include "refdata/sqlite_connection.h"
#include "refdata/sqlite_statement.h"
#include "refdata/suggestion_data.h"
#include "tests/support/error_of.h"
#include "tests/support/fixture_database.h"
#include "tests/support/name_pool_fixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using wuge::utf8ToGbk;
using wuge::testing::errorOf;
using wuge::testing::FixtureDatabase;

const std::string kRecursiveRows =
    "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) ";

TEST(HostileFile, ATableReadThatIsNoPlainTableIsNamed) {
    const struct {
        const char* what;
        std::string sql;
        std::string schemaEdit; // written into sqlite_schema directly, after `sql`
        std::string message;
    } cases[] = {
        {"an endless recursive view",
         "DROP TABLE china; CREATE VIEW china (CNword, BH) AS " + kRecursiveRows +
             "SELECT '李', n FROM r",
         "", "参考数据表 china 是视图，不是普通的表：数据库文件已损坏"},
        {"a view whose name differs in case", "DROP TABLE sancai; CREATE VIEW SanCai AS SELECT 1",
         "", "参考数据表 sancai 是视图，不是普通的表：数据库文件已损坏"},
        {"a virtual table", "DROP TABLE \"81shu\"",
         "INSERT INTO sqlite_schema VALUES ('table', '81shu', '81shu', 0, "
         "'CREATE VIRTUAL TABLE \"81shu\" USING fts5(ID, JX, FS, wuxing, content)')",
         "参考数据表 81shu 是虚拟表，不是普通的表：数据库文件已损坏"},
        {"a trigger on the table", "CREATE TRIGGER keep AFTER INSERT ON china BEGIN SELECT 1; END",
         "", "参考数据表 china 上有触发器“keep”：数据库文件已损坏"},
        {"a generated column",
         "DROP TABLE china; CREATE TABLE china (CNword TEXT, n INTEGER, BH INTEGER AS (n * 2))", "",
         "参考数据表 china 的列“BH”是算出来的，不是存下的数据：数据库文件已损坏"},
    };
    for (const auto& c : cases) {
        FixtureDatabase fixture;
        fixture.addStandardRows();
        fixture.execute(c.sql);
        if (!c.schemaEdit.empty()) {
            fixture.editSchema(c.schemaEdit);
        }
        const wuge::ConnectionSettings settings{fixture.path().string(),
                                                wuge::testing::kFixturePassword};
        const std::string expected = fixture.path().string() + ": " + utf8ToGbk(c.message);

        wuge::ReferenceDatabase reading(settings);
        EXPECT_EQ(errorOf([&] { reading.findStrokes(utf8ToGbk("李")); }), expected) << c.what;
        EXPECT_EQ(errorOf([&] { wuge::loadSuggestionData(settings); }), expected) << c.what;
    }
}

// Every table of the list gets the same check: a view in its place is named as a view, by the
// reading and by 起名 alike, never taken for a table that is missing.
TEST(HostileFile, AViewInPlaceOfAnyTableIsNamed) {
    FixtureDatabase fixture;
    wuge::testing::addNamePool(fixture);
    for (const wuge::ReferenceTable& table : wuge::referenceTables()) {
        if (table.role == wuge::TableRole::Optional) { // a view may stand in for these too
            fixture.execute(wuge::createTableSql(table, wuge::SchemaForm::Fixture));
        }
    }
    const wuge::ConnectionSettings settings{fixture.path().string(),
                                            wuge::testing::kFixturePassword};
    for (const wuge::ReferenceTable& table : wuge::referenceTables()) {
        const std::string name = table.quotedName();
        std::string aside = "ALTER TABLE ";
        aside.append(name).append(" RENAME TO kept; CREATE VIEW ").append(name);
        fixture.execute(aside.append(" AS SELECT 1"));
        std::string expected = fixture.path().string();
        expected.append(": ").append(utf8ToGbk("参考数据表 " + std::string(table.name) +
                                               " 是视图，不是普通的表：数据库文件已损坏"));
        wuge::ReferenceDatabase reading(settings);
        EXPECT_EQ(errorOf([&] { reading.findStrokes(utf8ToGbk("李")); }), expected) << table.name;
        EXPECT_EQ(errorOf([&] { wuge::loadSuggestionData(settings); }), expected) << table.name;
        std::string back = "DROP VIEW ";
        fixture.execute(back.append(name).append("; ALTER TABLE kept RENAME TO ").append(name));
    }
}

TEST(HostileFile, AStatementThatWouldRunForEverIsStopped) {
    FixtureDatabase fixture;
    wuge::SqliteConnection connection(fixture.path().string(),
                                      wuge::SqliteConnection::Mode::ReadOnly);
    connection.setKey(wuge::testing::kFixturePassword);
    const std::string expected =
        fixture.path().string() + ": " +
        utf8ToGbk("一次查询走了 2 亿步仍未结束，已中止：数据库文件已损坏，或被做成了死循环");
    // One step that never ends, and rows without end: the work of a run is counted from its
    // first step, however many rows it has given.
    for (const std::string& sql :
         {kRecursiveRows + "SELECT count(*) FROM r", kRecursiveRows + "SELECT n FROM r"}) {
        wuge::SqliteStatement statement(connection, sql);
        EXPECT_EQ(errorOf([&] {
                      while (statement.step()) {
                      }
                  }),
                  expected)
            << sql;
        EXPECT_EQ(errorOf([&] { connection.execute(sql); }), expected) << sql;
    }
}

} // namespace
