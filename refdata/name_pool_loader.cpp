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

// A row for each reading, with the characters read so.
CharacterReadings loadCharacterReadings(SqliteConnection& connection) {
    SqliteStatement statement =
        poolQuery(connection, "readings", "SELECT pinyin, characters FROM readings");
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

// The given names of real people, a row for each first character with the second characters
// that follow it, and where each character stands in them.
void loadRealGivenNames(SqliteConnection& connection, NamePool& pool) {
    SqliteStatement real =
        poolQuery(connection, "real_given_names", "SELECT first, seconds FROM real_given_names");
    while (real.step()) {
        const std::string_view first = real.columnBytes(0);
        const auto [firstLength, firstCode] =
            first.empty() ? std::pair<std::size_t, char32_t>{} : decodeUtf8(first, 0);
        if (firstLength == 0 || firstLength != first.size()) {
            continue;
        }
        const std::string_view seconds = real.columnBytes(1);
        int names = 0;
        for (std::size_t at = 0; at < seconds.size();) {
            const auto [length, second] = decodeUtf8(seconds, at);
            if (length == 0) {
                break; // the rest of a broken text is no name
            }
            at += length;
            pool.realGivenNames.insert(pairKey(firstCode, second));
            ++pool.placeCounts[second].second;
            ++names;
        }
        if (names > 0) {
            pool.placeCounts[firstCode].first += names;
        }
    }
}

// The characters of a UTF-8 text up to its first byte that is no UTF-8: their code points and,
// where asked, their GBK forms, two bytes each, two zero bytes for a character that has none (no
// GBK character holds a zero byte). The text is converted at once where it can be, as starting a
// conversion costs far more than going on.
struct TextCharacters {
    std::vector<char32_t> codePoints;
    GbkString gbk;
    std::size_t bytes = 0; // of the text they are

    // The GBK form of character i, or nothing.
    std::string_view gbkOf(std::size_t i) const {
        const std::string_view form = std::string_view(gbk).substr(2 * i, 2);
        return form[0] == '\0' ? std::string_view() : form;
    }
};

TextCharacters charactersOf(std::string_view utf8, bool gbk = true) {
    TextCharacters characters;
    constexpr std::size_t kHanBytes = 3; // of most characters here
    characters.codePoints.reserve(utf8.size() / kHanBytes);
    while (characters.bytes < utf8.size()) {
        const auto [length, codePoint] = decodeUtf8(utf8, characters.bytes);
        if (length == 0) {
            break;
        }
        characters.codePoints.push_back(codePoint);
        characters.bytes += length;
    }
    if (!gbk || characters.codePoints.empty()) {
        return characters;
    }
    characters.gbk = utf8ToGbk(utf8.substr(0, characters.bytes), Unconvertible::Replace);
    if (characters.gbk.size() != 2 * characters.codePoints.size()) {
        characters.gbk.clear();
        for (std::size_t at = 0; at < characters.bytes;) {
            const std::size_t length = decodeUtf8(utf8, at).first;
            const GbkString one = utf8ToGbk(utf8.substr(at, length), Unconvertible::Replace);
            characters.gbk += one.size() == 2 ? one : GbkString(2, '\0');
            at += length;
        }
    }
    return characters;
}

// The GBK form of a word of two characters, from the forms of its characters; empty when one of
// them has none.
GbkString gbkWord(std::string_view first, std::string_view second) {
    GbkString word;
    if (!first.empty() && !second.empty()) {
        word.reserve(first.size() + second.size());
        word += first;
        word += second;
    }
    return word;
}

// A table of two-character words, a row for each first character with the second characters of
// the words of one kind and of the other joined in two texts: calls visit(first, second, gbk,
// firstKind) for each word, with its code points and its GBK form (empty for a word without one,
// and for every word of the other kind unless `gbkOfBoth`).
template <typename Visit>
void forEachWordByFirst(SqliteStatement& rows, bool gbkOfBoth, const Visit& visit) {
    while (rows.step()) {
        const TextCharacters first = charactersOf(rows.columnBytes(0));
        if (first.codePoints.size() != 1 || first.bytes != rows.columnBytes(0).size()) {
            continue;
        }
        for (const int column : {1, 2}) {
            const bool gbk = column == 1 || gbkOfBoth;
            const TextCharacters seconds = charactersOf(rows.columnBytes(column), gbk);
            for (std::size_t i = 0; i < seconds.codePoints.size(); ++i) {
                visit(first.codePoints[0], seconds.codePoints[i],
                      gbk ? gbkWord(first.gbkOf(0), seconds.gbkOf(i)) : GbkString(), column == 1);
            }
        }
    }
}

// The everyday words heard in a name of their sound (the others serve only the builder's mining
// of the classics), then the heard words' sounds, a row for each first syllable.
void loadSpokenWords(SqliteConnection& connection, NamePool& pool) {
    SqliteStatement spoken =
        poolQuery(connection, "spoken_words", "SELECT first, heard, unheard FROM spoken_words");
    forEachWordByFirst(spoken, false,
                       [&](char32_t /*first*/, char32_t /*second*/, GbkString word, bool heard) {
                           // A word without a GBK form spells no name.
                           if (heard && !word.empty()) {
                               pool.spokenWords.insert(std::move(word));
                           }
                       });
    SqliteStatement sounds =
        poolQuery(connection, "spoken_sounds", "SELECT first_syllable, seconds FROM spoken_sounds");
    while (sounds.step()) {
        const std::string_view first = sounds.columnBytes(0);
        const std::string_view seconds = sounds.columnBytes(1);
        for (std::size_t start = 0; start < seconds.size();) {
            const std::size_t end = std::min(seconds.find(' ', start), seconds.size());
            // A second syllable and two tones, 0 to 4 each; anything else is no sound.
            const std::string_view sound = seconds.substr(start, end - start);
            start = end + 1;
            constexpr std::size_t kToneDigits = 2;
            if (first.empty() || sound.size() <= kToneDigits) {
                continue;
            }
            const char firstTone = sound[sound.size() - 2];
            const char secondTone = sound[sound.size() - 1];
            if (firstTone < '0' || firstTone > '4' || secondTone < '0' || secondTone > '4') {
                continue;
            }
            pool.spokenSounds.push_back({std::string(first),
                                         std::string(sound.substr(0, sound.size() - kToneDigits)),
                                         firstTone - '0', secondTone - '0'});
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
    loadSpokenWords(connection, pool);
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
    SqliteStatement words = poolQuery(connection, "ordinary_words",
                                      "SELECT first, common, uncommon FROM ordinary_words");
    forEachWordByFirst(words, true, [&](char32_t, char32_t, GbkString word, bool common) {
        // A word without a GBK form spells no name.
        if (!word.empty()) {
            pool.ordinaryWords.emplace(std::move(word), common);
        }
    });
    SqliteStatement sounds =
        poolQuery(connection, "ill_sounds", "SELECT syllables FROM ill_sounds");
    while (sounds.step()) {
        pool.illSounds.emplace_back(sounds.columnBytes(0));
    }
    // A row for each run of names of one gender, in the order of the lists, of two characters
    // each.
    SqliteStatement popular = poolQuery(connection, "popular_names",
                                        "SELECT gender, names FROM popular_names ORDER BY run");
    while (popular.step()) {
        const auto tendency = tendencyOf(popular.columnBytes(0));
        const TextCharacters names = charactersOf(popular.columnBytes(1));
        for (std::size_t i = 0; tendency && i + 1 < names.codePoints.size(); i += 2) {
            GbkString name = gbkWord(names.gbkOf(i), names.gbkOf(i + 1));
            // A name without a GBK form is given to no one here.
            if (!name.empty()) {
                pool.popularNames.emplace_back(std::move(name), *tendency);
            }
        }
    }
    loadRealGivenNames(connection, pool);
    addClassics(pool, loadClassicSources(connection), skipped);
    return pool;
}

} // namespace wuge
