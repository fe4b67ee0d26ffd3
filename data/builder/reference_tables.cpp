#include "reference_tables.h"

#include "grid_number_range.h"
#include "naming/classic_sources.h"
#include "naming/pair_key.h"
#include "naming/pinyin_tone.h"
#include "reading/gbk_text.h"
#include "reading/utf8_text.h"
#include "tsv_source.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace wuge {

namespace {

constexpr std::int64_t kHighestScore = 100;
const std::set<std::string> kGenders{"男", "女", "中"};
const std::set<std::string> kUses{"general", "classic"};
const std::set<std::string> kPlaces{"first", "second", "either"};
const std::set<std::string> kRegisters{"plain", "literary", "dated"};
const std::set<std::string> kWeights{"full", "light"};
const std::set<std::string> kRelations{"goes", "clashes"};

// A field of meaning is a key of small letters; a character names one or more, blank between.
bool isFieldList(std::string_view text) {
    bool wordStart = true;
    for (const char c : text) {
        if (c == ' ' && !wordStart) {
            wordStart = true;
        } else if (c >= 'a' && c <= 'z') {
            wordStart = false;
        } else {
            return false;
        }
    }
    return !wordStart;
}

// Every key of a table once: a second row would never be read by the lookups. The same holds
// for any other column whose values must differ from row to row.
class KeyRegister {
public:
    explicit KeyRegister(std::string column = "key") : column_(std::move(column)) {}

    void add(const TsvRow& row, const std::string& key) {
        const auto [found, added] = lines_.emplace(key, row.line);
        if (!added) {
            row.fail(column_ + " '" + utf8ToGbk(key, Unconvertible::Replace) +
                     "' already given on line " + std::to_string(found->second));
        }
    }

private:
    std::string column_;
    std::map<std::string, int> lines_;
};

// The lookups trim what they are given, so a text with blanks at its ends could never match.
void checkText(const TsvRow& row, std::size_t column, std::string_view columnName) {
    const std::string& text = row.fields.at(column);
    if (text.empty() || trimControls(text) != text) {
        row.fail(std::string(columnName) + " is empty or has blanks at its ends");
    }
}

// A character or surname of the reading tables must be one the stroke table can count.
void checkStrokeKey(const TsvRow& row, const std::set<std::string>& strokeKeys) {
    checkText(row, 0, "CNword");
    if (!strokeKeys.contains(row.fields[0])) {
        row.fail("CNword '" + utf8ToGbk(row.fields[0], Unconvertible::Replace) +
                 "' is not a key of china.tsv");
    }
}

std::int64_t score(const TsvRow& row, std::size_t column) {
    const std::int64_t value = row.integer(column, "FS");
    if (value < 0 || value > kHighestScore) {
        row.fail("FS " + std::to_string(value) + " is outside 0 to 100");
    }
    return value;
}

std::vector<StrokeCount> loadStrokeCounts(const std::filesystem::path& file) {
    std::vector<StrokeCount> counts;
    KeyRegister keys;
    for (const TsvRow& row : readTsv(file, 2)) {
        const std::int64_t strokes = row.integer(1, "BH");
        checkText(row, 0, "CNword");
        if (strokes <= 0) {
            row.fail("BH must be a positive number");
        }
        keys.add(row, row.fields[0]);
        counts.push_back({row.fields[0], strokes});
    }
    return counts;
}

// The 81 traditional readings, in order of their numbers.
std::vector<NumberReading> loadTraditionalReadings(const std::filesystem::path& file) {
    std::vector<NumberReading> readings;
    KeyRegister keys;
    const std::vector<TsvRow> rows = readTsv(file, 5);
    for (const TsvRow& row : rows) {
        const std::int64_t number = row.integer(0, "ID");
        if (number < 1 || number > kTraditionalNumberCount) {
            row.fail("ID " + std::to_string(number) + " is outside 1 to 81");
        }
        keys.add(row, std::to_string(number));
        readings.push_back({number, row.fields[1], score(row, 2), row.fields[3], row.fields[4]});
    }
    if (readings.size() != kTraditionalNumberCount) {
        failIn(file,
               "expected the numbers 1 to 81, found " + std::to_string(readings.size()) + " rows");
    }
    std::ranges::sort(readings, {}, &NumberReading::number);
    return readings;
}

std::vector<CombinationReading> loadCombinationReadings(const std::filesystem::path& file) {
    std::vector<CombinationReading> readings;
    KeyRegister keys;
    // A fourth column, when there is one, says why the row reads as it does.
    for (const TsvRow& row : readTsv(file, 3, true)) {
        keys.add(row, row.fields[0]);
        readings.push_back({row.fields[0], row.fields[1], score(row, 2)});
    }
    return readings;
}

std::vector<NameCharacter> loadNameCharacters(const std::filesystem::path& file,
                                              const std::set<std::string>& strokeKeys) {
    std::vector<NameCharacter> characters;
    KeyRegister keys;
    KeyRegister places("tgh");
    // The last column, Unihan's English gloss, is for the reviewer only.
    for (const TsvRow& row : readTsv(file, 11, true)) {
        checkStrokeKey(row, strokeKeys);
        checkText(row, 1, "pinyin");
        const auto oneOf = [&](std::size_t column, const std::set<std::string>& allowed,
                               std::string_view what, std::string_view words) {
            if (!allowed.contains(row.fields[column])) {
                row.fail(utf8ToGbk(std::string(what) + " '" + row.fields[column] + "' is not " +
                                       std::string(words),
                                   Unconvertible::Replace));
            }
        };
        oneOf(2, kUses, "use", "general or classic");
        oneOf(3, kGenders, "gender", "男, 女 or 中");
        oneOf(4, kPlaces, "place", "first, second or either");
        const std::int64_t grade = row.integer(5, "grade");
        if (grade < 1 || grade > 3) {
            row.fail("grade " + std::to_string(grade) + " is outside 1 to 3");
        }
        checkText(row, 6, "meaning");
        const std::int64_t place = row.integer(7, "tgh");
        if (place < 0 || place > kStandardSize) {
            row.fail("tgh " + std::to_string(place) + " is outside 0 to 8105");
        }
        if (!isFieldList(row.fields[8])) {
            row.fail("fields '" + row.fields[8] + "' are not keys of small letters");
        }
        oneOf(9, kRegisters, "register", "plain, literary or dated");
        oneOf(10, kWeights, "weight", "full or light");
        keys.add(row, row.fields[0]);
        if (place != 0) {
            places.add(row, std::to_string(place));
        }
        characters.push_back({row.fields[0], row.fields[1], row.fields[2], row.fields[3],
                              row.fields[4], grade, row.fields[6], place, row.fields[8],
                              row.fields[9], row.fields[10]});
    }
    return characters;
}

// name_field_pairs.tsv: two fields, how they relate and a note for reviewers; a pair holds both
// ways round, so it is given once.
std::vector<FieldPair> loadFieldPairs(const std::filesystem::path& file) {
    std::vector<FieldPair> pairs;
    KeyRegister keys("pair");
    for (const TsvRow& row : readTsv(file, 3, true)) {
        for (std::size_t column = 0; column < 2; ++column) {
            if (!isFieldList(row.fields[column]) ||
                row.fields[column].find(' ') != std::string::npos) {
                row.fail("field '" + row.fields[column] + "' is not a key of small letters");
            }
        }
        if (!kRelations.contains(row.fields[2])) {
            row.fail("relation '" + row.fields[2] + "' is not goes or clashes");
        }
        const auto [low, high] = std::minmax(row.fields[0], row.fields[1]);
        std::string key = low;
        key += ' ';
        key += high;
        keys.add(row, key);
        pairs.push_back({row.fields[0], row.fields[1], row.fields[2]});
    }
    return pairs;
}

// ordinary_words.tsv: two-character words (with their frequency and origin, for reviewers).
std::vector<OrdinaryWord> loadOrdinaryWords(const std::filesystem::path& file) {
    // A word this common, or one added by review, stays a word even where a line of the classics
    // holds it: 一天, 一月 and 飞龙 are lines' words too.
    constexpr std::int64_t kCommonFrequency = 90;
    std::vector<OrdinaryWord> words;
    KeyRegister keys("word");
    for (const TsvRow& row : readTsv(file, 3)) {
        checkText(row, 0, "word");
        keys.add(row, row.fields[0]);
        const std::int64_t frequency = row.integer(1, "frequency");
        words.push_back(
            {row.fields[0], row.fields[2] == "reviewed" || frequency >= kCommonFrequency});
    }
    return words;
}

// classics_spoilers.tsv: a character and a note for reviewers.
std::vector<std::string> loadSpoilers(const std::filesystem::path& file) {
    std::vector<std::string> characters;
    KeyRegister keys("character");
    for (const TsvRow& row : readTsv(file, 2)) {
        checkText(row, 0, "character");
        keys.add(row, row.fields[0]);
        characters.push_back(row.fields[0]);
    }
    return characters;
}

// popular_names.tsv (a name, its gender, the year and the report) and reviewed_names.tsv (a name
// and its gender): names that parents give. A name listed by several reports, or by a report and
// the review, is kept once for each gender.
std::vector<PopularName> loadPopularNames(const std::filesystem::path& reports,
                                          const std::filesystem::path& reviewed) {
    std::vector<PopularName> names;
    std::set<std::pair<std::string, std::string>> seen;
    const auto add = [&](const TsvRow& row) {
        checkText(row, 0, "name");
        if (row.fields[1] != "男" && row.fields[1] != "女") {
            row.fail(utf8ToGbk("gender '" + row.fields[1] + "' is not 男 or 女",
                               Unconvertible::Replace));
        }
        if (seen.emplace(row.fields[0], row.fields[1]).second) {
            names.push_back({row.fields[0], row.fields[1]});
        }
    };
    for (const TsvRow& row : readTsv(reports, 4)) {
        add(row);
    }
    for (const TsvRow& row : readTsv(reviewed, 2)) {
        add(row);
    }
    return names;
}

// name_character_marks.tsv and name_character_leans.tsv (by hand): a name character, one of
// `kinds` of mark (the column says which), and why.
std::vector<CharacterMark> loadCharacterMarks(const std::filesystem::path& file,
                                              const std::vector<NameCharacter>& characters,
                                              const std::string& column,
                                              const std::vector<std::string>& kinds) {
    std::set<std::string> named;
    for (const NameCharacter& character : characters) {
        named.insert(character.word);
    }
    std::string allowed;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        allowed += (k == 0 ? "" : k + 1 == kinds.size() ? " or " : ", ") + kinds[k];
    }
    std::vector<CharacterMark> marks;
    KeyRegister keys("character and " + column);
    for (const TsvRow& row : readTsv(file, 3)) {
        checkText(row, 0, "character");
        if (!named.contains(row.fields[0])) {
            row.fail(utf8ToGbk("character '" + row.fields[0] + "' is not in name_characters.tsv",
                               Unconvertible::Replace));
        }
        if (std::ranges::find(kinds, row.fields[1]) == kinds.end()) {
            std::string problem = column;
            problem += " '";
            problem += row.fields[1];
            problem += "' is not ";
            problem += allowed;
            row.fail(utf8ToGbk(problem, Unconvertible::Replace));
        }
        keys.add(row, row.fields[0] + "\t" + row.fields[1]);
        marks.push_back({row.fields[0], row.fields[1]});
    }
    return marks;
}

// real_given_names.tsv (generated): a two-character given name and how many people bear it.
std::vector<RealGivenName> loadRealGivenNames(const std::filesystem::path& file) {
    std::vector<RealGivenName> names;
    KeyRegister keys("name");
    for (const TsvRow& row : readTsv(file, 2)) {
        checkText(row, 0, "name");
        keys.add(row, row.fields[0]);
        if (utf8ToGbk(row.fields[0], Unconvertible::Replace).size() != 4) {
            row.fail(utf8ToGbk("name '" + row.fields[0] + "' is not two characters",
                               Unconvertible::Replace));
        }
        // The count is for reviewers of the source: the table keeps only who bears which name.
        row.integer(1, "count");
        names.push_back({row.fields[0]});
    }
    return names;
}

// ill_sounds.tsv (by hand) and ill_words.tsv (generated): toneless syllables, the word they
// evoke and a note or count for reviewers. One sound is given once across both.
std::vector<IllSound> loadIllSounds(const std::vector<std::filesystem::path>& files) {
    std::vector<IllSound> sounds;
    std::map<std::string, std::string> firstFile;
    for (const std::filesystem::path& file : files) {
        KeyRegister keys("syllables");
        for (const TsvRow& row : readTsv(file, 2, true)) {
            checkText(row, 0, "syllables");
            keys.add(row, row.fields[0]);
            const auto [found, added] = firstFile.emplace(row.fields[0], file.filename().string());
            if (!added) {
                row.fail(
                    utf8ToGbk("syllables '" + row.fields[0] + "' already given in " + found->second,
                              Unconvertible::Replace));
            }
            sounds.push_back({row.fields[0], row.fields[1]});
        }
    }
    return sounds;
}

// spoken_words.tsv: a two-character word, its count and tag (for reviewers), and whether a name
// of its sound is heard as it (1) or it only marks words in lines of the classics (0).
std::vector<SpokenWord> loadSpokenWords(const std::filesystem::path& file) {
    std::vector<SpokenWord> words;
    KeyRegister keys("word");
    for (const TsvRow& row : readTsv(file, 4)) {
        checkText(row, 0, "word");
        keys.add(row, row.fields[0]);
        const std::int64_t heard = row.integer(3, "heard");
        if (heard != 0 && heard != 1) {
            row.fail("heard must be 0 or 1");
        }
        words.push_back({row.fields[0], heard == 1, {}, {}, 0});
    }
    return words;
}

// 起名 asks a word that no name is heard as only whether a line of the classics reads its two
// characters together where they stand side by side: the other words are left out of the file
// (two in three of them), which makes loading the pool that much shorter.
void keepWordsOfNamesAndLines(std::vector<SpokenWord>& words,
                              const std::vector<ClassicLine>& lines) {
    std::set<std::uint64_t> sideBySide;
    for (const ClassicLine& line : lines) {
        for (const std::uint64_t pair : sideBySidePairs(line.line)) {
            sideBySide.insert(pair);
        }
    }
    std::erase_if(words, [&](const SpokenWord& word) {
        const auto [firstLength, first] = decodeUtf8(word.word, 0);
        if (word.heard || firstLength == 0 || firstLength >= word.word.size()) {
            return false;
        }
        const auto [secondLength, second] = decodeUtf8(word.word, firstLength);
        return firstLength + secondLength != word.word.size() ||
               !sideBySide.contains(pairKey(first, second));
    });
}

// The sound of each heard word of two characters that both have a reading, as the ranking
// compares it: the characters' toneless readings and their tones.
void addSpokenSounds(std::vector<SpokenWord>& words, const std::vector<KeyReading>& readings) {
    std::map<std::string, std::string, std::less<>> readingOf;
    for (const KeyReading& reading : readings) {
        readingOf.emplace(reading.word, reading.pinyin);
    }
    constexpr std::int64_t kTonePlace = 10;
    for (SpokenWord& word : words) {
        const auto [firstLength, first] = decodeUtf8(word.word, 0);
        if (!word.heard || firstLength == 0 || firstLength >= word.word.size()) {
            continue;
        }
        const auto a = readingOf.find(std::string_view(word.word).substr(0, firstLength));
        const auto b = readingOf.find(std::string_view(word.word).substr(firstLength));
        if (a == readingOf.end() || b == readingOf.end()) {
            continue;
        }
        const std::vector<int> tones = pinyinTones(a->second + " " + b->second, 2);
        word.firstSyllable = tonelessPinyin(a->second);
        word.secondSyllable = tonelessPinyin(b->second);
        word.tones = kTonePlace * tones[0] + tones[1];
    }
}

// famous_names.tsv: a name, whether it is a full or a given name, and who bears it.
std::vector<FamousName> loadFamousNames(const std::filesystem::path& file) {
    std::vector<FamousName> names;
    KeyRegister keys("name");
    for (const TsvRow& row : readTsv(file, 3)) {
        checkText(row, 0, "name");
        if (row.fields[1] != "full" && row.fields[1] != "given") {
            row.fail(utf8ToGbk("kind '" + row.fields[1] + "' is not full or given",
                               Unconvertible::Replace));
        }
        keys.add(row, row.fields[0]);
        names.push_back({row.fields[0], row.fields[1]});
    }
    return names;
}

// whole_name_words.tsv (generated): a word, its syllables, its kind and jieba's count (for
// reviewers). The syllables are one for each character of the word.
std::vector<WholeNameWord> loadWholeNameWords(const std::filesystem::path& file) {
    std::vector<WholeNameWord> words;
    KeyRegister keys("word");
    for (const TsvRow& row : readTsv(file, 4)) {
        checkText(row, 0, "word");
        checkText(row, 1, "pinyin");
        keys.add(row, row.fields[0]);
        const std::string& kind = row.fields[2];
        if (kind != "brand" && kind != "place" && kind != "unkind") {
            row.fail(utf8ToGbk("kind '" + kind + "' is not brand, place or unkind",
                               Unconvertible::Replace));
        }
        const auto syllables = static_cast<std::size_t>(std::ranges::count(row.fields[1], ' ')) + 1;
        // Characters of the word: its bytes that start a UTF-8 sequence.
        const auto characters =
            static_cast<std::size_t>(std::ranges::count_if(row.fields[0], [](char byte) {
                return (static_cast<unsigned char>(byte) & 0xC0u) != 0x80u;
            }));
        if (syllables != characters) {
            row.fail("pinyin must give one syllable for each character of the word");
        }
        words.push_back({row.fields[0], row.fields[1], kind});
    }
    return words;
}

// How long a key of a reading table may be.
enum class KeyLength { OneCharacter, Any };

// readings.tsv and surname_readings.tsv: a key of the stroke table and its reading.
std::vector<KeyReading> loadKeyReadings(const std::filesystem::path& file,
                                        const std::set<std::string>& strokeKeys, KeyLength length) {
    std::vector<KeyReading> readings;
    KeyRegister keys;
    for (const TsvRow& row : readTsv(file, 2)) {
        checkStrokeKey(row, strokeKeys);
        // The table of characters joins the characters of a reading in one text.
        const std::string& key = row.fields[0];
        if (length == KeyLength::OneCharacter && decodeUtf8(key, 0).first != key.size()) {
            row.fail("CNword '" + utf8ToGbk(key, Unconvertible::Replace) +
                     "' is not one character");
        }
        checkText(row, 1, "pinyin");
        keys.add(row, row.fields[0]);
        readings.push_back({row.fields[0], row.fields[1]});
    }
    return readings;
}

// The lines keep their order, which ranks the sources of a name: an earlier collection, then an
// earlier poem. So a collection's lines must stand together, or its place would be unclear.
std::vector<ClassicLine> loadClassics(const std::filesystem::path& file) {
    std::vector<ClassicLine> lines;
    KeyRegister collections("collection");
    for (const TsvRow& row : readTsv(file, 4)) {
        checkText(row, 0, "collection");
        checkText(row, 1, "title");
        checkText(row, 3, "line");
        const std::string& author = row.fields[2];
        if (trimControls(author) != author) {
            row.fail("author has blanks at its ends");
        }
        if (lines.empty() || lines.back().collection != row.fields[0]) {
            collections.add(row, row.fields[0]);
        }
        lines.push_back({row.fields[0], row.fields[1], author, row.fields[3]});
    }
    return lines;
}

// classic_names.tsv: a two-character name, its gender, its poem (collection, title, author) and
// its sense. The name must stand side by side in one sentence of a line of that poem, so a
// misspelt title or a name the poem does not hold is caught here; each character must be one the
// stroke table counts and the readings table reads, or no reading of the name could be made.
std::vector<ClassicName> loadClassicNames(const std::filesystem::path& file,
                                          const std::vector<ClassicLine>& lines,
                                          const std::set<std::string>& readable) {
    std::vector<ClassicName> names;
    KeyRegister keys("name");
    for (const TsvRow& row : readTsv(file, 6)) {
        checkText(row, 0, "name");
        const std::string& name = row.fields[0];
        const std::pair<std::size_t, char32_t> first = decodeUtf8(name, 0);
        const std::pair<std::size_t, char32_t> second =
            first.first == 0 ? first : decodeUtf8(name, first.first);
        const std::size_t firstLength = first.first;
        if (firstLength == 0 || second.first == 0 || firstLength + second.first != name.size()) {
            row.fail("name is not two characters");
        }
        if (!kGenders.contains(row.fields[1])) {
            row.fail(utf8ToGbk("gender '" + row.fields[1] + "' is not 男, 女 or 中",
                               Unconvertible::Replace));
        }
        checkText(row, 5, "sense");
        const std::optional<std::size_t> line = lineInPoem(
            lines, first.second, second.second, row.fields[2], row.fields[3], row.fields[4]);
        if (!line) {
            row.fail(utf8ToGbk("no sentence of " + row.fields[2] + " " + row.fields[3] + " " +
                                   row.fields[4] + " holds '" + name + "'",
                               Unconvertible::Replace));
        }
        for (const std::string& character :
             {name.substr(0, firstLength), name.substr(firstLength)}) {
            if (!readable.contains(character)) {
                row.fail(utf8ToGbk("character '" + character +
                                       "' is not a key of both china.tsv and readings.tsv",
                                   Unconvertible::Replace));
            }
        }
        keys.add(row, name);
        names.push_back({name, row.fields[1], row.fields[2], row.fields[3], row.fields[4],
                         row.fields[5], static_cast<std::int64_t>(*line) + 1});
    }
    return names;
}

// classics_straddles.tsv: two characters that lines of the classics hold side by side across two
// words (白云依|静渚), and how the line reads, for reviewers.
std::vector<std::string> loadStraddles(const std::filesystem::path& file) {
    std::vector<std::string> pairs;
    KeyRegister keys("pair");
    for (const TsvRow& row : readTsv(file, 2)) {
        checkText(row, 0, "pair");
        const std::string& pair = row.fields[0];
        const std::size_t firstLength = decodeUtf8(pair, 0).first;
        if (firstLength == 0 || firstLength >= pair.size() ||
            firstLength + decodeUtf8(pair, firstLength).first != pair.size()) {
            row.fail("pair is not two characters");
        }
        keys.add(row, pair);
        pairs.push_back(pair);
    }
    return pairs;
}

// The names the lines give over the name characters, worked out here once by 起名's own rules, so
// that 起名 reads some 900 pairs instead of the lines, the spoilers, the straddles and the
// words.
std::vector<ClassicPair> mineClassics(const ReferenceTables& tables) {
    const auto codePointOf = [](const std::string& character) {
        return decodeUtf8(character, 0).second;
    };
    const auto pairOf = [](const std::string& pair) -> std::optional<std::uint64_t> {
        const auto characters = twoCharacters(pair);
        if (!characters) {
            return std::nullopt;
        }
        return pairKey((*characters)[0], (*characters)[1]);
    };
    std::set<char32_t> lexicon;
    for (const NameCharacter& character : tables.nameCharacters) {
        lexicon.insert(codePointOf(character.word));
    }
    std::set<char32_t> spoilers;
    for (const std::string& character : tables.classicsSpoilers) {
        spoilers.insert(codePointOf(character));
    }
    std::set<std::uint64_t> words;
    for (const SpokenWord& word : tables.spokenWords) {
        if (const auto pair = pairOf(word.word)) {
            words.insert(*pair);
        }
    }
    std::set<std::uint64_t> straddles;
    for (const std::string& pair : tables.classicsStraddles) {
        straddles.insert(*pairOf(pair));
    }
    std::vector<ClassicPair> pairs;
    for (const MinedPair& mined : mineClassicPairs(
             tables.classics, [&](char32_t c) { return lexicon.contains(c); },
             [&](char32_t c) { return spoilers.contains(c); },
             [&](char32_t a, char32_t b) { return words.contains(pairKey(a, b)); },
             [&](char32_t a, char32_t b) { return straddles.contains(pairKey(a, b)); })) {
        constexpr int kSecondBits = 32;
        std::string pair;
        appendUtf8(pair, static_cast<char32_t>(mined.pair >> kSecondBits));
        appendUtf8(pair, static_cast<char32_t>(mined.pair));
        pairs.push_back({std::move(pair), static_cast<std::int64_t>(mined.line) + 1});
    }
    return pairs;
}

// counted_forms.tsv: a key of the stroke table and the other form it is counted by.
std::vector<CountedForm> loadCountedForms(const std::filesystem::path& file,
                                          const std::set<std::string>& strokeKeys) {
    std::vector<CountedForm> forms;
    KeyRegister keys;
    for (const TsvRow& row : readTsv(file, 2)) {
        checkStrokeKey(row, strokeKeys);
        checkText(row, 1, "form");
        if (row.fields[1] == row.fields[0]) {
            row.fail("form is the key itself");
        }
        keys.add(row, row.fields[0]);
        forms.push_back({row.fields[0], row.fields[1]});
    }
    return forms;
}

// character_elements.tsv: every name character with its element, or ? where none is placed.
std::vector<CharacterElement> loadCharacterElements(const std::filesystem::path& file,
                                                    const std::vector<NameCharacter>& lexicon) {
    std::set<std::string> names;
    for (const NameCharacter& character : lexicon) {
        names.insert(character.word);
    }
    std::vector<CharacterElement> elements;
    KeyRegister keys;
    for (const TsvRow& row : readTsv(file, 3)) {
        checkText(row, 0, "CNword");
        if (!names.contains(row.fields[0])) {
            row.fail(utf8ToGbk("CNword '" + row.fields[0] + "' is not a name character",
                               Unconvertible::Replace));
        }
        const std::string& element = row.fields[1];
        if (element != "木" && element != "火" && element != "土" && element != "金" &&
            element != "水" && element != "?") {
            row.fail(utf8ToGbk("element '" + element + "' is not one of 木火土金水 or ?",
                               Unconvertible::Replace));
        }
        keys.add(row, row.fields[0]);
        if (element != "?") {
            elements.push_back({row.fields[0], element});
        }
    }
    return elements;
}

} // namespace

std::vector<std::int64_t> namedClassicLines(const ReferenceTables& tables) {
    std::vector<std::int64_t> ids;
    for (const ClassicName& name : tables.classicNames) {
        ids.push_back(name.line);
    }
    for (const ClassicPair& pair : tables.classicPairs) {
        ids.push_back(pair.line);
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

ReferenceTables loadReferenceTables(const std::filesystem::path& directory) {
    ReferenceTables tables;
    tables.strokeCounts = loadStrokeCounts(directory / "china.tsv");
    const std::int64_t largest =
        std::max<std::int64_t>(largestGridNumber(tables.strokeCounts), kTraditionalNumberCount);
    tables.numberReadings = readingsUpTo(loadTraditionalReadings(directory / "81shu.tsv"), largest);
    tables.combinationReadings = loadCombinationReadings(directory / "sancai.tsv");
    std::set<std::string> strokeKeys;
    for (const StrokeCount& row : tables.strokeCounts) {
        strokeKeys.insert(row.word);
    }
    tables.nameCharacters = loadNameCharacters(directory / "name_characters.tsv", strokeKeys);
    tables.fieldPairs = loadFieldPairs(directory / "name_field_pairs.tsv");
    tables.characterElements =
        loadCharacterElements(directory / "character_elements.tsv", tables.nameCharacters);
    tables.characterReadings =
        loadKeyReadings(directory / "readings.tsv", strokeKeys, KeyLength::OneCharacter);
    tables.surnameReadings =
        loadKeyReadings(directory / "surname_readings.tsv", strokeKeys, KeyLength::Any);
    tables.ordinaryWords = loadOrdinaryWords(directory / "ordinary_words.tsv");
    tables.illSounds = loadIllSounds({directory / "ill_sounds.tsv", directory / "ill_words.tsv"});
    tables.spokenWords = loadSpokenWords(directory / "spoken_words.tsv");
    tables.famousNames = loadFamousNames(directory / "famous_names.tsv");
    tables.wholeNameWords = loadWholeNameWords(directory / "whole_name_words.tsv");
    tables.classicsSpoilers = loadSpoilers(directory / "classics_spoilers.tsv");
    tables.popularNames =
        loadPopularNames(directory / "popular_names.tsv", directory / "reviewed_names.tsv");
    tables.realGivenNames = loadRealGivenNames(directory / "real_given_names.tsv");
    tables.characterMarks = loadCharacterMarks(directory / "name_character_marks.tsv",
                                               tables.nameCharacters, "mark", {"grand", "scenery"});
    // How a character leans in a boy's name shares the table of marks: both are facts of one
    // character that the ranking weighs.
    const std::vector<CharacterMark> leans =
        loadCharacterMarks(directory / "name_character_leans.tsv", tables.nameCharacters, "lean",
                           {"girls-second", "girls-alone", "dated-boys"});
    tables.characterMarks.insert(tables.characterMarks.end(), leans.begin(), leans.end());
    tables.classics = loadClassics(directory / "classics.tsv");
    tables.countedForms = loadCountedForms(directory / "counted_forms.tsv", strokeKeys);
    std::set<std::string> readable;
    for (const KeyReading& reading : tables.characterReadings) {
        readable.insert(reading.word);
    }
    tables.classicNames =
        loadClassicNames(directory / "classic_names.tsv", tables.classics, readable);
    tables.classicsStraddles = loadStraddles(directory / "classics_straddles.tsv");
    tables.classicPairs = mineClassics(tables);
    keepWordsOfNamesAndLines(tables.spokenWords, tables.classics);
    addSpokenSounds(tables.spokenWords, tables.characterReadings);
    return tables;
}

} // namespace wuge
