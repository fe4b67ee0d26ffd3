#include "fixture_database.h"

#include "naming/classic_sources.h"
#include "naming/pair_key.h"
#include "reading/utf8_text.h"
#include "refdata/reference_table_list.h"
#include "refdata/sqlite_connection.h"
#include "refdata/sqlite_statement.h"

#include <cstdint>
#include <set>
#include <sqlite3.h>
#include <string>

namespace wuge::testing {

namespace {

// The tables of one role as a fixture has them; `ifMissing` for the pool's, which every adder
// of pool rows creates.
std::string createTables(TableRole role, bool ifMissing) {
    constexpr std::string_view kCreate = "CREATE TABLE ";
    std::string sql;
    for (const ReferenceTable& table : referenceTables()) {
        if (table.role == role) {
            std::string create = createTableSql(table, SchemaForm::Fixture);
            if (ifMissing) {
                create.insert(kCreate.size(), "IF NOT EXISTS ");
            }
            sql += create + ";";
        }
    }
    return sql;
}

} // namespace

FixtureDatabase::FixtureDatabase(std::string password) : password_(std::move(password)) {
    execute(createTables(TableRole::Lookup, false));
}

std::unique_ptr<SqliteConnection> FixtureDatabase::open() const {
    auto connection =
        std::make_unique<SqliteConnection>(path().string(), SqliteConnection::Mode::CreateWrite);
    connection->setKey(password_);
    return connection;
}

void FixtureDatabase::execute(const std::string& sql) {
    const auto connection = open();
    connection->execute(sql);
}

void FixtureDatabase::editSchema(const std::string& sql) {
    const auto connection = open();
    sqlite3_db_config(connection->handle(), SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
    connection->execute("PRAGMA writable_schema = ON; " + sql);
}

void FixtureDatabase::addStrokes(const std::vector<Strokes>& rows) {
    const auto connection = open();
    for (const auto& row : rows) {
        // The count goes in as written so that tests can store other types than integers.
        SqliteStatement insert(*connection, "INSERT INTO china VALUES (?1, " + row.strokes + ")");
        insert.bindText(1, row.word);
        insert.step();
    }
}

void FixtureDatabase::addNumbers(const std::vector<Number>& rows) {
    const auto connection = open();
    SqliteStatement insert(*connection, "INSERT INTO \"81shu\" VALUES (?1, ?2, ?3, ?4, ?5)");
    for (const auto& row : rows) {
        insert.bindInteger(1, row.id);
        insert.bindText(2, row.verdict);
        insert.bindInteger(3, row.score);
        insert.bindText(4, row.element);
        insert.bindText(5, row.content);
        insert.step();
        insert.reset();
    }
}

void FixtureDatabase::addCombinations(const std::vector<Combination>& rows) {
    const auto connection = open();
    SqliteStatement insert(*connection, "INSERT INTO sancai VALUES (?1, ?2, ?3)");
    for (const auto& row : rows) {
        insert.bindText(1, row.key);
        insert.bindText(2, row.verdict);
        insert.bindInteger(3, row.score);
        insert.step();
        insert.reset();
    }
}

void FixtureDatabase::createPoolTables() {
    open()->execute(createTables(TableRole::Naming, true));
}

void FixtureDatabase::addNameCharacters(const std::vector<NameCharacter>& rows) {
    createPoolTables();
    const auto connection = open();
    SqliteStatement insert(*connection, "INSERT INTO name_characters VALUES (?1, ?2, ?3, ?4, ?5, "
                                        "?6, ?7, 0, ?8, ?9, ?10)");
    for (const auto& row : rows) {
        insert.bindText(1, row.word);
        insert.bindText(2, row.pinyin);
        insert.bindText(3, row.gender);
        insert.bindText(4, row.place);
        insert.bindInteger(5, row.grade);
        insert.bindText(6, row.use);
        insert.bindText(7, row.meaning);
        insert.bindText(8, row.fields);
        insert.bindText(9, row.register_);
        insert.bindText(10, row.weight);
        insert.step();
        insert.reset();
    }
}

void FixtureDatabase::addFieldPairs(const std::vector<FieldPair>& rows) {
    createPoolTables();
    const auto connection = open();
    SqliteStatement insert(*connection, "INSERT INTO name_field_pairs VALUES (?1, ?2, ?3)");
    for (const auto& row : rows) {
        insert.bindText(1, row.first);
        insert.bindText(2, row.second);
        insert.bindText(3, row.relation);
        insert.step();
        insert.reset();
    }
}

void FixtureDatabase::addTexts(const std::string& sql, const std::vector<std::string>& texts) {
    createPoolTables();
    const auto connection = open();
    SqliteStatement insert(*connection, sql);
    for (const auto& text : texts) {
        insert.bindText(1, text);
        insert.step();
        insert.reset();
    }
}

void FixtureDatabase::addOrdinaryWords(const std::vector<std::string>& words) {
    // A row for each first character, as the builder writes them; none of the words common.
    addTexts("INSERT INTO ordinary_words VALUES (substr(?1, 1, 1), '', substr(?1, 2))"
             " ON CONFLICT (first) DO UPDATE SET uncommon = uncommon || excluded.uncommon",
             words);
}

void FixtureDatabase::addIllSounds(const std::vector<std::string>& syllables) {
    addTexts("INSERT INTO ill_sounds VALUES (?1, '')", syllables);
}

void FixtureDatabase::addClassics(const std::vector<std::array<std::string, 4>>& lines) {
    createPoolTables();
    const auto connection = open();
    SqliteStatement insert(*connection, "INSERT INTO classics (collection, title, author, line) "
                                        "VALUES (?1, ?2, ?3, ?4)");
    for (const auto& line : lines) {
        for (int column = 0; column < 4; ++column) {
            insert.bindText(column + 1, line[static_cast<std::size_t>(column)]);
        }
        insert.step();
        insert.reset();
    }
    minePairs(*connection);
}

void FixtureDatabase::minePairs(SqliteConnection& connection) {
    std::vector<std::int64_t> ids;
    std::vector<ClassicLine> lines;
    SqliteStatement line(connection,
                         "SELECT id, collection, title, author, line FROM classics ORDER BY id");
    while (line.step()) {
        ids.push_back(line.columnInteger(0));
        lines.push_back({std::string(line.columnBytes(1)), std::string(line.columnBytes(2)),
                         std::string(line.columnBytes(3)), std::string(line.columnBytes(4))});
    }
    std::set<std::uint64_t> words;
    // A row for each first character, the second characters of heard and unheard words joined.
    SqliteStatement word(connection, "SELECT first, heard || unheard FROM spoken_words");
    while (word.step()) {
        const std::string_view first = word.columnBytes(0);
        const std::string_view seconds = word.columnBytes(1);
        if (first.empty()) {
            continue;
        }
        const auto [firstLength, firstCharacter] = decodeUtf8(first, 0);
        for (std::size_t at = 0; firstLength == first.size() && at < seconds.size();) {
            const auto [length, second] = decodeUtf8(seconds, at);
            at += length == 0 ? 1 : length;
            if (length != 0) {
                words.insert(pairKey(firstCharacter, second));
            }
        }
    }
    connection.execute("DELETE FROM classic_pairs");
    SqliteStatement insert(connection, "INSERT INTO classic_pairs VALUES (?1, ?2)");
    // Every character allowed: the loader keeps the pairs of the characters it takes.
    for (const MinedPair& mined : mineClassicPairs(
             lines, [](char32_t) { return true; }, {},
             [&](char32_t a, char32_t b) { return words.contains(pairKey(a, b)); })) {
        constexpr int kSecondBits = 32;
        std::string pair;
        appendUtf8(pair, static_cast<char32_t>(mined.pair >> kSecondBits));
        appendUtf8(pair, static_cast<char32_t>(mined.pair));
        insert.bindText(1, pair);
        insert.bindInteger(2, ids[mined.line]);
        insert.step();
        insert.reset();
    }
}

void FixtureDatabase::addReadingRows(const std::string& table, const std::vector<Reading>& rows) {
    createPoolTables();
    const auto connection = open();
    SqliteStatement insert(*connection, "INSERT INTO " + table + " VALUES (?1, ?2)");
    for (const auto& row : rows) {
        insert.bindText(1, row.word);
        insert.bindText(2, row.pinyin);
        insert.step();
        insert.reset();
    }
}

void FixtureDatabase::addReadings(const std::vector<Reading>& rows) {
    createPoolTables();
    const auto connection = open();
    // A row for each reading, with the characters read so, as the builder writes them.
    SqliteStatement insert(*connection,
                           "INSERT INTO readings VALUES (?2, ?1) ON CONFLICT (pinyin)"
                           " DO UPDATE SET characters = characters || excluded.characters");
    for (const auto& row : rows) {
        insert.bindText(1, row.word);
        insert.bindText(2, row.pinyin);
        insert.step();
        insert.reset();
    }
}

void FixtureDatabase::addSurnameReadings(const std::vector<Reading>& rows) {
    addReadingRows("surname_readings", rows);
}

void FixtureDatabase::addStandardRows() {
    addStrokes({{"李", "7"}, {"明", "8"}, {"华", "14"}, {"欧阳", "32"}, {"王", "4"}});
    std::vector<Number> numbers;
    const char* elements[] = {"水", "木", "木", "火", "火", "土", "土", "金", "金", "水"};
    for (int id = 1; id <= 81; ++id) {
        numbers.push_back({id, id % 2 == 0 ? "吉" : "凶", id, elements[id % 10],
                           "数" + std::to_string(id) + "第一段<BR>第二段"});
    }
    addNumbers(numbers);
    std::vector<Combination> combinations;
    for (const char* heaven : {"木", "火", "土", "金", "水"}) {
        for (const char* person : {"木", "火", "土", "金", "水"}) {
            for (const char* earth : {"木", "火", "土", "金", "水"}) {
                combinations.push_back({std::string(heaven) + person + earth, "吉", 60});
            }
        }
    }
    addCombinations(combinations);
}

} // namespace wuge::testing
