#include "database_writer.h"

#include "reading/error.h"
#include "reading/gbk_text.h"
#include "refdata/sqlite_connection.h"
#include "refdata/sqlite_statement.h"

namespace wuge {

namespace {

// Each lookup table is stored in the order of its key, so a lookup is one search of one tree
// (a table with a separate key index needs two). The keys are unique: the sources are checked.
constexpr auto kSchema = R"(
    CREATE TABLE china (CNword TEXT NOT NULL PRIMARY KEY, BH INTEGER NOT NULL) WITHOUT ROWID;
    CREATE TABLE "81shu" (ID INTEGER PRIMARY KEY, JX TEXT NOT NULL, FS INTEGER NOT NULL,
                          wuxing TEXT NOT NULL, content TEXT NOT NULL);
    CREATE TABLE sancai (SCWX TEXT NOT NULL PRIMARY KEY, JX TEXT NOT NULL, FS INTEGER NOT NULL)
        WITHOUT ROWID;
    CREATE TABLE name_characters (CNword TEXT PRIMARY KEY, pinyin TEXT NOT NULL,
                                  gender TEXT NOT NULL, place TEXT NOT NULL,
                                  grade INTEGER NOT NULL, use TEXT NOT NULL,
                                  meaning TEXT NOT NULL, tgh INTEGER NOT NULL);
    CREATE TABLE ordinary_words (word TEXT PRIMARY KEY, common INTEGER NOT NULL);
    CREATE TABLE classics_spoilers (character TEXT PRIMARY KEY);
    CREATE TABLE ill_sounds (syllables TEXT PRIMARY KEY, evokes TEXT NOT NULL);
    CREATE TABLE popular_names (name TEXT NOT NULL, gender TEXT NOT NULL,
                                PRIMARY KEY (name, gender));
    CREATE TABLE readings (CNword TEXT PRIMARY KEY, pinyin TEXT NOT NULL);
    CREATE TABLE surname_readings (CNword TEXT PRIMARY KEY, pinyin TEXT NOT NULL);
    CREATE TABLE classics (id INTEGER PRIMARY KEY, collection TEXT NOT NULL, title TEXT NOT NULL,
                           author TEXT NOT NULL, line TEXT NOT NULL);
)";

void insertKeyReadings(SqliteConnection& db, const std::string& table,
                       const std::vector<KeyReading>& rows) {
    SqliteStatement readings(db, "INSERT INTO " + table + " (CNword, pinyin) VALUES (?1, ?2)");
    for (const KeyReading& row : rows) {
        readings.bindText(1, row.word);
        readings.bindText(2, row.pinyin);
        readings.step();
        readings.reset();
    }
}

void insertRows(SqliteConnection& db, const ReferenceTables& tables) {
    SqliteStatement strokes(db, "INSERT INTO china (CNword, BH) VALUES (?1, ?2)");
    for (const StrokeCount& row : tables.strokeCounts) {
        strokes.bindText(1, row.word);
        strokes.bindInteger(2, row.strokes);
        strokes.step();
        strokes.reset();
    }
    SqliteStatement numbers(
        db, R"(INSERT INTO "81shu" (ID, JX, FS, wuxing, content) VALUES (?1, ?2, ?3, ?4, ?5))");
    for (const NumberReading& row : tables.numberReadings) {
        numbers.bindInteger(1, row.number);
        numbers.bindText(2, row.verdict);
        numbers.bindInteger(3, row.score);
        numbers.bindText(4, row.element);
        numbers.bindText(5, row.interpretation);
        numbers.step();
        numbers.reset();
    }
    SqliteStatement combinations(db, "INSERT INTO sancai (SCWX, JX, FS) VALUES (?1, ?2, ?3)");
    for (const CombinationReading& row : tables.combinationReadings) {
        combinations.bindText(1, row.elements);
        combinations.bindText(2, row.verdict);
        combinations.bindInteger(3, row.score);
        combinations.step();
        combinations.reset();
    }
    SqliteStatement characters(db, "INSERT INTO name_characters (CNword, pinyin, gender, place,"
                                   " grade, use, meaning, tgh) VALUES (?1, ?2, ?3, ?4, ?5, ?6,"
                                   " ?7, ?8)");
    for (const NameCharacter& row : tables.nameCharacters) {
        characters.bindText(1, row.word);
        characters.bindText(2, row.pinyin);
        characters.bindText(3, row.gender);
        characters.bindText(4, row.place);
        characters.bindInteger(5, row.grade);
        characters.bindText(6, row.use);
        characters.bindText(7, row.meaning);
        characters.bindInteger(8, row.standardPlace);
        characters.step();
        characters.reset();
    }
    SqliteStatement words(db, "INSERT INTO ordinary_words (word, common) VALUES (?1, ?2)");
    for (const OrdinaryWord& word : tables.ordinaryWords) {
        words.bindText(1, word.word);
        words.bindInteger(2, word.common ? 1 : 0);
        words.step();
        words.reset();
    }
    SqliteStatement spoilers(db, "INSERT INTO classics_spoilers (character) VALUES (?1)");
    for (const std::string& character : tables.classicsSpoilers) {
        spoilers.bindText(1, character);
        spoilers.step();
        spoilers.reset();
    }
    SqliteStatement popular(db, "INSERT INTO popular_names (name, gender) VALUES (?1, ?2)");
    for (const PopularName& name : tables.popularNames) {
        popular.bindText(1, name.name);
        popular.bindText(2, name.gender);
        popular.step();
        popular.reset();
    }
    SqliteStatement sounds(db, "INSERT INTO ill_sounds (syllables, evokes) VALUES (?1, ?2)");
    for (const IllSound& sound : tables.illSounds) {
        sounds.bindText(1, sound.syllables);
        sounds.bindText(2, sound.evokes);
        sounds.step();
        sounds.reset();
    }
    insertKeyReadings(db, "readings", tables.characterReadings);
    insertKeyReadings(db, "surname_readings", tables.surnameReadings);
    // The id counts from 1 in the source's order, which the matcher of names ranks by.
    SqliteStatement classics(
        db, "INSERT INTO classics (collection, title, author, line) VALUES (?1, ?2, ?3, ?4)");
    for (const ClassicLine& row : tables.classics) {
        classics.bindText(1, row.collection);
        classics.bindText(2, row.title);
        classics.bindText(3, row.author);
        classics.bindText(4, row.line);
        classics.step();
        classics.reset();
    }
}

void writeDatabase(const ReferenceTables& tables, const std::filesystem::path& file,
                   std::string_view password) {
    SqliteConnection db(file.string(), SqliteConnection::Mode::CreateWrite);
    db.setKey(password);
    db.execute("BEGIN");
    db.execute(kSchema);
    insertRows(db, tables);
    db.execute("COMMIT");
}

} // namespace

void writeReferenceDatabase(const ReferenceTables& tables, const std::filesystem::path& output,
                            std::string_view password) {
    std::filesystem::path partial = output;
    partial += ".partial";
    std::filesystem::path journal = partial;
    journal += "-journal";
    const auto removePartial = [&] {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        std::filesystem::remove(journal, ignored);
    };
    removePartial(); // left by a build that was killed
    try {
        writeDatabase(tables, partial, password);
        std::filesystem::rename(partial, output);
    } catch (const Error& error) {
        removePartial();
        throw Error(utf8ToGbk(partial.string(), Unconvertible::Replace) + ": " + error.what());
    } catch (...) {
        removePartial();
        throw;
    }
}

} // namespace wuge
