#include "database_writer.h"

#include "reading/error.h"
#include "reading/gbk_text.h"
#include "reading/utf8_text.h"
#include "refdata/reference_table_list.h"
#include "refdata/sqlite_connection.h"
#include "refdata/sqlite_statement.h"

#include <map>
#include <set>
#include <string>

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

// Texts that share a key, joined into one text per key, keys in order: the reader takes a
// table in one step of the engine for each row, so thousands of short rows become a few.
using JoinedTexts = std::map<std::string, std::string>;

void insertJoined(SqliteConnection& db, const std::string& sql, const JoinedTexts& rows) {
    SqliteStatement insert(db, sql);
    for (const auto& [key, joined] : rows) {
        insert.bindText(1, key);
        insert.bindText(2, joined);
        insert.step();
        insert.reset();
    }
}

// Each first character of the real given names, with the second characters that follow it.
JoinedTexts secondsByFirst(const std::vector<RealGivenName>& names) {
    JoinedTexts rows;
    for (const RealGivenName& name : names) {
        const std::size_t firstLength = decodeUtf8(name.name, 0).first;
        rows[name.name.substr(0, firstLength)] += name.name.substr(firstLength);
    }
    return rows;
}

// Each reading of a character, with the characters read so.
JoinedTexts charactersByReading(const std::vector<KeyReading>& readings) {
    JoinedTexts rows;
    for (const KeyReading& reading : readings) {
        rows[reading.pinyin] += reading.word;
    }
    return rows;
}

// Two-character words as a row for each first character, with the second characters of the
// words of one kind (`isFirstKind`) and of the other joined in two texts. A word of another
// length is left out: naming reads words of two characters only.
template <typename Word, typename Kind>
void insertWordsByFirst(SqliteConnection& db, const std::string& sql,
                        const std::vector<Word>& words, Kind isFirstKind) {
    std::map<std::string, std::pair<std::string, std::string>> rows;
    for (const Word& word : words) {
        if (!twoCharacters(word.word)) {
            continue;
        }
        const std::size_t firstLength = decodeUtf8(word.word, 0).first;
        auto& [firstKind, otherKind] = rows[word.word.substr(0, firstLength)];
        (isFirstKind(word) ? firstKind : otherKind) += word.word.substr(firstLength);
    }
    SqliteStatement insert(db, sql);
    for (const auto& [first, seconds] : rows) {
        insert.bindText(1, first);
        insert.bindText(2, seconds.first);
        insert.bindText(3, seconds.second);
        insert.step();
        insert.reset();
    }
}

// The sounds of the heard words, by their first syllable: each second syllable followed by the
// two tones (0 to 4), e.g. "shi14", the sounds joined by blanks.
JoinedTexts spokenSounds(const std::vector<SpokenWord>& words) {
    std::map<std::string, std::set<std::string>> sounds;
    constexpr std::int64_t kTonePlace = 10;
    for (const SpokenWord& word : words) {
        if (word.heard && !word.firstSyllable.empty() && !word.secondSyllable.empty() &&
            twoCharacters(word.word)) {
            sounds[word.firstSyllable].insert(word.secondSyllable +
                                              std::to_string(word.tones / kTonePlace) +
                                              std::to_string(word.tones % kTonePlace));
        }
    }
    JoinedTexts rows;
    for (const auto& [first, seconds] : sounds) {
        std::string& joined = rows[first];
        for (const std::string& second : seconds) {
            joined += (joined.empty() ? "" : " ") + second;
        }
    }
    return rows;
}

// The names parents give as a row for each run of names of one gender, in their order, the
// names joined in one text. Naming reads names of two characters only.
void insertPopularNames(SqliteConnection& db, const std::vector<PopularName>& names) {
    std::vector<std::pair<std::string, std::string>> runs; // gender, names
    for (const PopularName& name : names) {
        if (!twoCharacters(name.name)) {
            continue;
        }
        if (runs.empty() || runs.back().first != name.gender) {
            runs.emplace_back(name.gender, "");
        }
        runs.back().second += name.name;
    }
    SqliteStatement insert(db,
                           "INSERT INTO popular_names (run, gender, names) VALUES (?1, ?2, ?3)");
    for (std::size_t run = 0; run < runs.size(); ++run) {
        insert.bindInteger(1, static_cast<std::int64_t>(run) + 1);
        insert.bindText(2, runs[run].first);
        insert.bindText(3, runs[run].second);
        insert.step();
        insert.reset();
    }
}

void insertLookupRows(SqliteConnection& db, const ReferenceTables& tables) {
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
}

void insertNamingRows(SqliteConnection& db, const ReferenceTables& tables) {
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
    insertWordsByFirst(db,
                       "INSERT INTO ordinary_words (first, common, uncommon) VALUES (?1, ?2, ?3)",
                       tables.ordinaryWords, [](const OrdinaryWord& word) { return word.common; });
    insertPopularNames(db, tables.popularNames);
    insertEach(db, "INSERT INTO name_character_marks (CNword, mark) VALUES (?1, ?2)",
               tables.characterMarks, [](SqliteStatement& insert, const CharacterMark& mark) {
                   insert.bindText(1, mark.word);
                   insert.bindText(2, mark.mark);
               });
    insertJoined(db, "INSERT INTO real_given_names (first, seconds) VALUES (?1, ?2)",
                 secondsByFirst(tables.realGivenNames));
    insertEach(db, "INSERT INTO ill_sounds (syllables, evokes) VALUES (?1, ?2)", tables.illSounds,
               [](SqliteStatement& insert, const IllSound& sound) {
                   insert.bindText(1, sound.syllables);
                   insert.bindText(2, sound.evokes);
               });
    insertWordsByFirst(db, "INSERT INTO spoken_words (first, heard, unheard) VALUES (?1, ?2, ?3)",
                       tables.spokenWords, [](const SpokenWord& word) { return word.heard; });
    insertJoined(db, "INSERT INTO spoken_sounds (first_syllable, seconds) VALUES (?1, ?2)",
                 spokenSounds(tables.spokenWords));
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
    insertJoined(db, "INSERT INTO readings (pinyin, characters) VALUES (?1, ?2)",
                 charactersByReading(tables.characterReadings));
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
    // The id counts from 1 in the source's order, which the matcher of names ranks by; a line
    // that no pair or name stands in is never read, so it is left out and the ids keep gaps.
    insertEach(db,
               "INSERT INTO classics (id, collection, title, author, line)"
               " VALUES (?1, ?2, ?3, ?4, ?5)",
               namedClassicLines(tables), [&](SqliteStatement& insert, std::int64_t id) {
                   const ClassicLine& row = tables.classics.at(static_cast<std::size_t>(id - 1));
                   insert.bindInteger(1, id);
                   insert.bindText(2, row.collection);
                   insert.bindText(3, row.title);
                   insert.bindText(4, row.author);
                   insert.bindText(5, row.line);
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
                   std::string_view password, WrittenTables written) {
    SqliteConnection db(file.string(), SqliteConnection::Mode::CreateWrite);
    db.setKey(password);
    db.execute("BEGIN");
    const bool lookups = written == WrittenTables::Every;
    // Each lookup table is stored in the order of its key, so a lookup is one search of one tree
    // (a table with a separate key index needs two). The keys are unique: the sources are
    // checked.
    for (const ReferenceTable& table : referenceTables()) {
        if (lookups || table.role != TableRole::Lookup) {
            db.execute(createTableSql(table, SchemaForm::Built));
        }
    }
    if (lookups) {
        insertLookupRows(db, tables);
    }
    insertNamingRows(db, tables);
    db.execute("COMMIT");
}

} // namespace

void writeReferenceDatabase(const ReferenceTables& tables, const std::filesystem::path& output,
                            std::string_view password, WrittenTables written) {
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
        writeDatabase(tables, partial, password, written);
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
