#pragma once

#include "temporary_directory.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace wuge {
class SqliteConnection;
}

namespace wuge::testing {

inline constexpr auto kFixturePassword = "fixture-password";

// An encrypted reference database made for one test in a temporary directory, removed again
// with the object. The tables follow the storage contract; texts are given in UTF-8.
class FixtureDatabase {
public:
    struct Strokes {
        std::string word;
        std::string strokes; // SQL literal, so that tests can store 12.0, NULL or 'x'
    };
    struct Number {
        int id;
        std::string verdict;
        int score;
        std::string element;
        std::string content;
    };
    struct Combination {
        std::string key;
        std::string verdict;
        int score;
    };
    struct NameCharacter {
        std::string word;
        std::string pinyin;
        std::string gender; // 男, 女 or 中
        int grade = 2;
        std::string place = "either";
        std::string use = "general";
        std::string meaning = "寓意";
        std::string fields = "";         // fields of meaning, blank between
        std::string register_ = "plain"; // plain, literary or dated
        std::string weight = "full";     // full or light
    };
    struct FieldPair {
        std::string first;
        std::string second;
        std::string relation; // goes or clashes
    };
    struct Reading {
        std::string word;
        std::string pinyin;
    };

    // Encrypted with `password`: by default the one that the tests put in their settings files.
    explicit FixtureDatabase(std::string password = kFixturePassword);

    // A small, complete set of rows: the characters 李 7, 明 8, 华 14, 王 4 and the compound
    // surname 欧阳 32; numbers 1 to 81 with JX 吉 (even) or 凶 (odd), FS equal to the number,
    // element by last digit and content "数<n>第一段<BR>第二段"; all 125 combinations, FS 60.
    void addStandardRows();

    void addStrokes(const std::vector<Strokes>& rows);
    void addNumbers(const std::vector<Number>& rows);
    void addCombinations(const std::vector<Combination>& rows);
    // The name-character pool, the table of fields that go together, the readings tables and the
    // two lists of pairs kept out (ordinary words, ill sounds), all created with the first call
    // of any of these.
    void addNameCharacters(const std::vector<NameCharacter>& rows);
    void addFieldPairs(const std::vector<FieldPair>& rows);
    void addOrdinaryWords(const std::vector<std::string>& words);
    void addIllSounds(const std::vector<std::string>& syllables);
    // Lines of the classics, numbered in the order given: collection, title, author, line. The
    // pairs of classic_pairs are mined again from all lines, as the builder mines them, over
    // every character and the words of spoken_words added so far.
    void addClassics(const std::vector<std::array<std::string, 4>>& lines);
    void addReadings(const std::vector<Reading>& rows);
    void addSurnameReadings(const std::vector<Reading>& rows);
    // Any further statement, e.g. to drop a column.
    void execute(const std::string& sql);
    // Statements that change the schema's own table (sqlite_schema) directly, as a damaged or
    // crafted file has it; the engine refuses that to everyone else.
    void editSchema(const std::string& sql);

    const std::filesystem::path& directory() const { return directory_.path(); }
    std::filesystem::path path() const { return directory_.path() / "wugeshu.dat"; }

private:
    std::unique_ptr<SqliteConnection> open() const;
    void addReadingRows(const std::string& table, const std::vector<Reading>& rows);
    void createPoolTables();
    void minePairs(SqliteConnection& connection);
    // Runs the insert `sql`, whose one parameter takes each text in turn.
    void addTexts(const std::string& sql, const std::vector<std::string>& texts);

    TemporaryDirectory directory_;
    std::string password_;
};

} // namespace wuge::testing
