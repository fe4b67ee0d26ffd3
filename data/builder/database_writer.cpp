#include "database_writer.h"

#include "reading/error.h"
#include "reading/gbk_text.h"
#include "refdata/reference_table_list.h"
#include "refdata/sqlite_connection.h"
#include "refdata/sqlite_statement.h"

namespace wuge {

namespace {

// Runs the insert `sql` once for each row, `bind` setting the row's values.
template <typename Row, typename Bind>
void insertEach(SqliteConnection& db, const std::string& sql, const std::vector<Row>& rows,
                Bind bind) {
    SqliteStatement insert(db, sql);
    for (const Row& row : rows) {
        bind(insert, row);
        insert.step();
        insert.reset();
    }
}

void insertKeyReadings(SqliteConnection& db, const std::string& table,
                       const std::vector<KeyReading>& rows) {
    insertEach(db, "INSERT INTO " + table + " (CNword, pinyin) VALUES (?1, ?2)", rows,
               [](SqliteStatement& insert, const KeyReading& row) {
                   insert.bindText(1, row.word);
                   insert.bindText(2, row.pinyin);
               });
}

void insertRows(SqliteConnection& db, const ReferenceTables& tables) {
    insertEach(db, "INSERT INTO china (CNword, BH) VALUES (?1, ?2)", tables.strokeCounts,
               [](SqliteStatement& insert, const StrokeCount& row) {
                   insert.bindText(1, row.word);
                   insert.bindInteger(2, row.strokes);
               });
    insertEach(db,
               R"(INSERT INTO "81shu" (ID, JX, FS, wuxing, content) VALUES (?1, ?2, ?3, ?4, ?5))",
               tables.numberReadings, [](SqliteStatement& insert, const NumberReading& row) {
                   insert.bindInteger(1, row.number);
                   insert.bindText(2, row.verdict);
                   insert.bindInteger(3, row.score);
                   insert.bindText(4, row.element);
                   insert.bindText(5, row.interpretation);
               });
    insertEach(db, "INSERT INTO sancai (SCWX, JX, FS) VALUES (?1, ?2, ?3)",
               tables.combinationReadings,
               [](SqliteStatement& insert, const CombinationReading& row) {
                   insert.bindText(1, row.elements);
                   insert.bindText(2, row.verdict);
                   insert.bindInteger(3, row.score);
               });
    insertEach(db,
               "INSERT INTO name_characters (CNword, pinyin, gender, place, grade, use, meaning,"
               " tgh, fields, register, weight) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10,"
               " ?11)",
               tables.nameCharacters, [](SqliteStatement& insert, const NameCharacter& row) {
                   insert.bindText(1, row.word);
                   insert.bindText(2, row.pinyin);
                   insert.bindText(3, row.gender);
                   insert.bindText(4, row.place);
                   insert.bindInteger(5, row.grade);
                   insert.bindText(6, row.use);
                   insert.bindText(7, row.meaning);
                   insert.bindInteger(8, row.standardPlace);
                   insert.bindText(9, row.fields);
                   insert.bindText(10, row.register_);
                   insert.bindText(11, row.weight);
               });
    insertEach(db, "INSERT INTO name_field_pairs (first, second, relation) VALUES (?1, ?2, ?3)",
               tables.fieldPairs, [](SqliteStatement& insert, const FieldPair& pair) {
                   insert.bindText(1, pair.first);
                   insert.bindText(2, pair.second);
                   insert.bindText(3, pair.relation);
               });
    insertEach(db, "INSERT INTO ordinary_words (word, common) VALUES (?1, ?2)",
               tables.ordinaryWords, [](SqliteStatement& insert, const OrdinaryWord& word) {
                   insert.bindText(1, word.word);
                   insert.bindInteger(2, word.common ? 1 : 0);
               });
    insertEach(db, "INSERT INTO popular_names (name, gender) VALUES (?1, ?2)", tables.popularNames,
               [](SqliteStatement& insert, const PopularName& name) {
                   insert.bindText(1, name.name);
                   insert.bindText(2, name.gender);
               });
    insertEach(db, "INSERT INTO name_character_marks (CNword, mark) VALUES (?1, ?2)",
               tables.characterMarks, [](SqliteStatement& insert, const CharacterMark& mark) {
                   insert.bindText(1, mark.word);
                   insert.bindText(2, mark.mark);
               });
    insertEach(db, "INSERT INTO real_given_names (name, count) VALUES (?1, ?2)",
               tables.realGivenNames, [](SqliteStatement& insert, const RealGivenName& name) {
                   insert.bindText(1, name.name);
                   insert.bindInteger(2, name.count);
               });
    insertEach(db, "INSERT INTO ill_sounds (syllables, evokes) VALUES (?1, ?2)", tables.illSounds,
               [](SqliteStatement& insert, const IllSound& sound) {
                   insert.bindText(1, sound.syllables);
                   insert.bindText(2, sound.evokes);
               });
    insertEach(db,
               "INSERT INTO spoken_words (word, heard, first_syllable, second_syllable, tones)"
               " VALUES (?1, ?2, ?3, ?4, ?5)",
               tables.spokenWords, [](SqliteStatement& insert, const SpokenWord& word) {
                   insert.bindText(1, word.word);
                   insert.bindInteger(2, word.heard ? 1 : 0);
                   insert.bindText(3, word.firstSyllable);
                   insert.bindText(4, word.secondSyllable);
                   insert.bindInteger(5, word.tones);
               });
    insertEach(db, "INSERT INTO famous_names (name, kind) VALUES (?1, ?2)", tables.famousNames,
               [](SqliteStatement& insert, const FamousName& name) {
                   insert.bindText(1, name.name);
                   insert.bindText(2, name.kind);
               });
    insertEach(db, "INSERT INTO whole_name_words (word, pinyin, kind) VALUES (?1, ?2, ?3)",
               tables.wholeNameWords, [](SqliteStatement& insert, const WholeNameWord& word) {
                   insert.bindText(1, word.word);
                   insert.bindText(2, word.pinyin);
                   insert.bindText(3, word.kind);
               });
    insertKeyReadings(db, "readings", tables.characterReadings);
    insertKeyReadings(db, "surname_readings", tables.surnameReadings);
    insertEach(db, "INSERT INTO counted_forms (CNword, form) VALUES (?1, ?2)", tables.countedForms,
               [](SqliteStatement& insert, const CountedForm& row) {
                   insert.bindText(1, row.word);
                   insert.bindText(2, row.form);
               });
    insertEach(db, "INSERT INTO character_elements (CNword, element) VALUES (?1, ?2)",
               tables.characterElements, [](SqliteStatement& insert, const CharacterElement& row) {
                   insert.bindText(1, row.word);
                   insert.bindText(2, row.element);
               });
    // The id counts from 1 in the source's order, which the matcher of names ranks by.
    insertEach(db, "INSERT INTO classics (collection, title, author, line) VALUES (?1, ?2, ?3, ?4)",
               tables.classics, [](SqliteStatement& insert, const ClassicLine& row) {
                   insert.bindText(1, row.collection);
                   insert.bindText(2, row.title);
                   insert.bindText(3, row.author);
                   insert.bindText(4, row.line);
               });
    insertEach(db,
               "INSERT INTO classic_names (name, gender, collection, title, author, sense, line)"
               " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
               tables.classicNames, [](SqliteStatement& insert, const ClassicName& row) {
                   int column = 0;
                   for (const std::string* text : {&row.name, &row.gender, &row.collection,
                                                   &row.title, &row.author, &row.sense}) {
                       insert.bindText(++column, *text);
                   }
                   insert.bindInteger(++column, row.line);
               });
    insertEach(db, "INSERT INTO classic_pairs (pair, line) VALUES (?1, ?2)", tables.classicPairs,
               [](SqliteStatement& insert, const ClassicPair& row) {
                   insert.bindText(1, row.pair);
                   insert.bindInteger(2, row.line);
               });
}

void writeDatabase(const ReferenceTables& tables, const std::filesystem::path& file,
                   std::string_view password) {
    SqliteConnection db(file.string(), SqliteConnection::Mode::CreateWrite);
    db.setKey(password);
    db.execute("BEGIN");
    // Each lookup table is stored in the order of its key, so a lookup is one search of one tree
    // (a table with a separate key index needs two). The keys are unique: the sources are
    // checked.
    for (const ReferenceTable& table : referenceTables()) {
        db.execute(createTableSql(table, SchemaForm::Built));
    }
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
