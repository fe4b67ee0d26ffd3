#include "name_pool_loader.h"

#include "classics_loader.h"
#include "naming/classic_pool.h"
#include "naming/pair_key.h"
#include "naming/pinyin_tone.h"
#include "reading/error.h"
#include "reading/utf8_text.h"
#include "reference_table_list.h"
#include "sqlite_connection.h"
#include "sqlite_statement.h"
#include "table_presence.h"
#include "tendency_text.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace wuge {

namespace {

GbkString gbkText(const SqliteStatement& statement, int column) {
    return utf8ToGbk(statement.columnBytes(column), Unconvertible::Replace);
}

// One syllable of pinyin letters, tone marks allowed: what the ranking's sound rules compare. An
// empty or broken reading would pass for a syllable of its own and quietly keep its character
// out of every name that sounds like the surname.
bool isOneSyllable(std::string_view pinyin) {
    if (!isValidUtf8(pinyin)) {
        return false;
    }
    const std::string letters = tonelessPinyin(pinyin);
    std::string_view rest = letters;
    while (!rest.empty()) {
        if (rest.front() >= 'a' && rest.front() <= 'z') {
            rest.remove_prefix(1);
        } else if (rest.starts_with("ü")) {
            rest.remove_prefix(std::string_view("ü").size());
        } else {
            return false;
        }
    }
    return !letters.empty();
}

std::optional<Place> placeOf(std::string_view text) {
    if (text == "either") {
        return Place::Either;
    }
    if (text == "first") {
        return Place::First;
    }
    if (text == "second") {
        return Place::Second;
    }
    return std::nullopt;
}

std::unordered_map<GbkString, std::string> loadReadings(SqliteConnection& connection,
                                                        std::string_view table) {
    SqliteStatement statement =
        poolQuery(connection, table, "SELECT CNword, pinyin FROM " + std::string(table));
    std::unordered_map<GbkString, std::string> readings;
    while (statement.step()) {
        readings.emplace(gbkText(statement, 0), std::string(statement.columnBytes(1)));
    }
    return readings;
}

CharacterReadings loadCharacterReadings(SqliteConnection& connection) {
    SqliteStatement statement =
        poolQuery(connection, "readings", "SELECT CNword, pinyin FROM readings");
    CharacterReadings readings;
    while (statement.step()) {
        readings.add(statement.columnBytes(0), statement.columnBytes(1));
    }
    return readings;
}

// One row of name_characters, or why it cannot be used.
struct CharacterRow {
    std::optional<PoolCharacter> character;
    std::string problem; // the column that is wrong
};

CharacterRow readCharacter(const SqliteStatement& row) {
    CharacterRow result;
    PoolCharacter character;
    try {
        character.character = utf8ToGbk(row.columnBytes(0));
    } catch (const Error&) {
        result.problem = "CNword";
        return result;
    }
    const auto tendency = tendencyOf(row.columnBytes(2));
    const auto place = placeOf(row.columnBytes(3));
    const bool gradeIsWhole = row.columnType(4) == SqliteStatement::ColumnType::Integer;
    const std::int64_t grade = gradeIsWhole ? row.columnInteger(4) : 0;
    const std::string_view use = row.columnBytes(5);
    const std::string_view register_ = row.columnBytes(8);
    const std::string_view weight = row.columnBytes(9);
    if (character.character.size() != 2) {
        result.problem = "CNword";
    } else if (!isOneSyllable(row.columnBytes(1))) {
        result.problem = "pinyin";
    } else if (!tendency) {
        result.problem = "gender";
    } else if (!place) {
        result.problem = "place";
    } else if (grade < kLowestGrade || grade > kHighestGrade) {
        result.problem = "grade";
    } else if (use != "general" && use != "classic") {
        result.problem = "use";
    } else if (register_ != "plain" && register_ != "literary" && register_ != "dated") {
        result.problem = "register";
    } else if (weight != "full" && weight != "light") {
        result.problem = "weight";
    }
    if (!result.problem.empty()) {
        return result;
    }
    character.pinyin = std::string(row.columnBytes(1));
    character.tendency = *tendency;
    character.place = *place;
    character.grade = static_cast<int>(grade);
    character.classicsOnly = use == "classic";
    character.meaning = std::string(row.columnBytes(6));
    const std::string_view fields = row.columnBytes(7);
    for (std::size_t start = 0; start < fields.size();) {
        const std::size_t end = std::min(fields.find(' ', start), fields.size());
        if (end > start) {
            character.fields.emplace_back(fields.substr(start, end - start));
        }
        start = end + 1;
    }
    character.dated = register_ == "dated";
    character.light = weight == "light";
    result.character = std::move(character);
    return result;
}

// Each character's element, where the database has them: a file older than the elements shows
// its characters without one, as unplaced.
void loadCharacterElements(SqliteConnection& connection, std::vector<PoolCharacter>& characters) {
    if (!hasTable(connection, "character_elements")) {
        return;
    }
    std::unordered_map<GbkString, std::string> elements;
    SqliteStatement statement = poolQuery(connection, "character_elements",
                                          "SELECT CNword, element FROM character_elements");
    while (statement.step()) {
        const std::string_view element = statement.columnBytes(1);
        if (element == "木" || element == "火" || element == "土" || element == "金" ||
            element == "水") {
            elements.emplace(gbkText(statement, 0), std::string(element));
        }
    }
    for (PoolCharacter& character : characters) {
        if (const auto found = elements.find(character.character); found != elements.end()) {
            character.element = found->second;
        }
    }
}

} // namespace

NamePool loadNamePool(SqliteConnection& connection, std::vector<std::string>& skipped) {
    // Every table is checked before any is read: a file older than one of them is refused
    // whole, not read half.
    for (const ReferenceTable& table : referenceTables()) {
        if (table.role == TableRole::Naming) {
            requireNamingTable(connection, table.name);
        }
    }
    NamePool pool;
    SqliteStatement statement =
        poolQuery(connection, "name_characters",
                  "SELECT CNword, pinyin, gender, place, grade, use, meaning, fields, register,"
                  " weight FROM name_characters ORDER BY rowid");
    std::unordered_set<GbkString> seen;
    for (std::size_t number = 1; statement.step(); ++number) {
        CharacterRow row = readCharacter(statement);
        if (row.character && !seen.insert(row.character->character).second) {
            row.character.reset();
            row.problem = "CNword";
        }
        if (!row.character) {
            skipped.push_back("name_characters 表第 " + std::to_string(number) + " 行（" +
                              gbkToUtf8(utf8ToGbkForDisplay(statement.columnBytes(0))) + "）的 " +
                              row.problem + " 列不可用，这一行不用于起名");
            continue;
        }
        row.character->codePoint = decodeUtf8(statement.columnBytes(0), 0).second;
        pool.characters.push_back(std::move(*row.character));
    }
    loadCharacterElements(connection, pool.characters);
    SqliteStatement marks = poolQuery(connection, "name_character_marks",
                                      "SELECT CNword, mark FROM name_character_marks");
    while (marks.step()) {
        const GbkString character = gbkText(marks, 0);
        const auto marked =
            std::ranges::find(pool.characters, character, &PoolCharacter::character);
        if (marked == pool.characters.end()) {
            continue;
        }
        const std::string_view mark = marks.columnBytes(1);
        marked->grand = marked->grand || mark == "grand";
        marked->scenery = marked->scenery || mark == "scenery";
        marked->boysLean.girlsSecond = marked->boysLean.girlsSecond || mark == "girls-second";
        marked->boysLean.girlsAlone = marked->boysLean.girlsAlone || mark == "girls-alone";
        marked->boysLean.dated = marked->boysLean.dated || mark == "dated-boys";
    }
    SqliteStatement relations = poolQuery(connection, "name_field_pairs",
                                          "SELECT first, second, relation FROM name_field_pairs");
    while (relations.step()) {
        const std::string_view relation = relations.columnBytes(2);
        if (relation == "goes" || relation == "clashes") {
            pool.fieldRelations.push_back({std::string(relations.columnBytes(0)),
                                           std::string(relations.columnBytes(1)),
                                           relation == "goes"});
        }
    }
    SqliteStatement spoken =
        poolQuery(connection, "spoken_words",
                  "SELECT word, heard, first_syllable, second_syllable, tones FROM spoken_words");
    while (spoken.step()) {
        const auto pair = twoCharacters(spoken.columnBytes(0));
        if (!pair) {
            continue;
        }
        if (spoken.columnInteger(1) != 0) {
            pool.spokenWords.insert(gbkText(spoken, 0));
            // Tones 0 to 4 each, the first in the tens; anything else is no sound.
            constexpr std::int64_t kTonePlace = 10;
            constexpr std::int64_t kTones = 5;
            const std::int64_t tones = spoken.columnInteger(4);
            const std::int64_t firstTone = tones / kTonePlace;
            const std::int64_t secondTone = tones % kTonePlace;
            if (!spoken.columnBytes(2).empty() && !spoken.columnBytes(3).empty() && tones >= 0 &&
                firstTone < kTones && secondTone < kTones) {
                pool.spokenSounds.push_back(
                    {std::string(spoken.columnBytes(2)), std::string(spoken.columnBytes(3)),
                     static_cast<int>(firstTone), static_cast<int>(secondTone)});
            }
        }
    }
    SqliteStatement famous =
        poolQuery(connection, "famous_names", "SELECT name, kind FROM famous_names");
    while (famous.step()) {
        if (famous.columnBytes(1) == "full") {
            pool.famousFullNames.push_back(gbkText(famous, 0));
        } else if (famous.columnBytes(1) == "given") {
            pool.famousGivenNames.insert(gbkText(famous, 0));
        }
    }
    // A database built before the table existed checks no whole-name words.
    if (hasTable(connection, "whole_name_words")) {
        SqliteStatement heard =
            poolQuery(connection, "whole_name_words", "SELECT pinyin FROM whole_name_words");
        while (heard.step()) {
            pool.wholeNameWords.emplace_back(heard.columnBytes(0));
        }
    }
    pool.readings = loadCharacterReadings(connection);
    pool.surnameReadings = loadReadings(connection, "surname_readings");
    SqliteStatement words =
        poolQuery(connection, "ordinary_words", "SELECT word, common FROM ordinary_words");
    while (words.step()) {
        pool.ordinaryWords.emplace(gbkText(words, 0), words.columnInteger(1) != 0);
    }
    SqliteStatement sounds =
        poolQuery(connection, "ill_sounds", "SELECT syllables FROM ill_sounds");
    while (sounds.step()) {
        pool.illSounds.emplace_back(sounds.columnBytes(0));
    }
    SqliteStatement popular =
        poolQuery(connection, "popular_names", "SELECT name, gender FROM popular_names");
    while (popular.step()) {
        if (const auto tendency = tendencyOf(popular.columnBytes(1))) {
            pool.popularNames.emplace_back(gbkText(popular, 0), *tendency);
        }
    }
    SqliteStatement real =
        poolQuery(connection, "real_given_names", "SELECT name FROM real_given_names");
    while (real.step()) {
        if (const auto pair = twoCharacters(real.columnBytes(0))) {
            pool.realGivenNames.insert(pairKey((*pair)[0], (*pair)[1]));
            ++pool.placeCounts[(*pair)[0]].first;
            ++pool.placeCounts[(*pair)[1]].second;
        }
    }
    addClassics(pool, loadClassicSources(connection), skipped);
    return pool;
}

} // namespace wuge
