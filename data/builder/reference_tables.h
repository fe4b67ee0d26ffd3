#pragma once

#include "naming/classic_line.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace wuge {

// The rows of the reference database as the builder writes them; texts are UTF-8.
struct StrokeCount {
    std::string word;
    std::int64_t strokes;
};

struct NumberReading {
    std::int64_t number;
    std::string verdict;
    std::int64_t score;
    std::string element;
    std::string interpretation;
};

struct CombinationReading {
    std::string elements;
    std::string verdict;
    std::int64_t score;
};

// A character offered for given names: its reading, use (general, or classic: only in a name
// from the classics), gender tendency (男, 女 or 中), place in a two-character name (first,
// second, either), grade (1 to 3), meaning, its place in the standard character list
// (1 = most common, 0 outside the list), its fields of meaning (keys joined by blanks), register
// (plain, literary, dated) and weight (full, or light: a soft filler).
struct NameCharacter {
    std::string word;
    std::string pinyin;
    std::string use;
    std::string gender;
    std::string place;
    std::int64_t grade;
    std::string meaning;
    std::int64_t standardPlace;
    std::string fields;
    std::string register_;
    std::string weight;
};

// Two fields of meaning whose characters go together in a name, or clash.
struct FieldPair {
    std::string first;
    std::string second;
    std::string relation; // goes or clashes
};

// A two-character word that is no given name; a common one even where the classics hold it.
struct OrdinaryWord {
    std::string word;
    bool common;
};

// A given name that parents give (the published reports list it among the most given, or our
// review of current names holds it), and for which gender.
struct PopularName {
    std::string name;
    std::string gender;
};

// A mark of a name character that judging a generated pair needs (grand, scenery), or how it
// leans in a boy's name (girls-second, girls-alone, dated-boys).
struct CharacterMark {
    std::string word;
    std::string mark;
};

// A two-character given name of real people.
struct RealGivenName {
    std::string name;
};

// A syllable sequence that sounds ill in a name read aloud, and the word it evokes.
struct IllSound {
    std::string syllables;
    std::string evokes;
};

// An everyday word, and whether a given name of its sound is heard as it. A heard word of two
// characters that both have a reading also carries its sound, worked out here once so that
// 起名 need not: each character's toneless reading and the two tones (tone 0 to 4 of the
// first times ten, plus that of the second). Any other word has empty syllables and tones 0.
struct SpokenWord {
    std::string word;
    bool heard;
    std::string firstSyllable;
    std::string secondSyllable;
    std::int64_t tones = 0;
};

// A famous person's or character's name that no suggestion may echo: the full name (kind
// "full"), or a given name tied to one person (kind "given").
struct FamousName {
    std::string name;
    std::string kind;
};

// A brand, a place or an unkind word that no full name may be heard as, with its tone-marked
// syllables (blank-separated) and its kind: brand, place or unkind.
struct WholeNameWord {
    std::string word;
    std::string pinyin;
    std::string kind;
};

// A given name that naming books take from a poem of the classics: the gender it is given for,
// the poem as classics.tsv names it, its sense in our words, and the id of the first line of
// that poem that holds it (ids count the lines from 1 in the order of classics.tsv).
struct ClassicName {
    std::string name;
    std::string gender;
    std::string collection;
    std::string title;
    std::string author;
    std::string sense;
    std::int64_t line = 0;
};

// Two name characters that a line of the classics gives as a name, by 起名's rules of reading
// (naming/classic_sources.h), and the id of that line.
struct ClassicPair {
    std::string pair;
    std::int64_t line = 0;
};

// The tone-marked Mandarin reading of a key of the stroke table.
struct KeyReading {
    std::string word;
    std::string pinyin;
};

// A key of the stroke table that is counted by another form, mostly its traditional one.
struct CountedForm {
    std::string word;
    std::string form;
};

// The element (五行) of a name character; characters that the rule leaves unplaced have none.
struct CharacterElement {
    std::string word;
    std::string element; // 木 火 土 金 水
};

struct ReferenceTables {
    std::vector<StrokeCount> strokeCounts;
    std::vector<NumberReading> numberReadings; // numbers 1 up to the largest grid number
    std::vector<CombinationReading> combinationReadings;
    std::vector<NameCharacter> nameCharacters;
    std::vector<FieldPair> fieldPairs;
    std::vector<KeyReading> characterReadings; // every character with a known reading
    std::vector<KeyReading> surnameReadings;   // surnames read otherwise, compound surnames
    std::vector<OrdinaryWord> ordinaryWords;   // two-character words that are no given names
    std::vector<std::string>
        classicsSpoilers;                // characters that keep a sentence from being a source
    std::vector<IllSound> illSounds;     // by hand and generated, each sound once
    std::vector<SpokenWord> spokenWords; // everyday words: what names sound like, lines' words
    std::vector<FamousName> famousNames;
    std::vector<WholeNameWord> wholeNameWords;
    std::vector<PopularName> popularNames;      // each name and gender once
    std::vector<RealGivenName> realGivenNames;  // each name once
    std::vector<CharacterMark> characterMarks;  // each of a name character
    std::vector<ClassicLine> classics;          // in the order of the source: collection, poem
    std::vector<ClassicName> classicNames;      // each standing in a sentence of its poem's lines
    std::vector<std::string> classicsStraddles; // pairs the lines hold across two words
    std::vector<ClassicPair> classicPairs;      // mined from the lines, in the order of the pairs
    std::vector<CountedForm> countedForms;      // only where the form differs from the key
    std::vector<CharacterElement> characterElements; // placed name characters only
};

// The ids of the lines of the classics that some mined pair or reviewed name stands in, ascending
// and each once: the only lines 起名 reads, so the only ones written, under their ids.
std::vector<std::int64_t> namedClassicLines(const ReferenceTables& tables);

inline constexpr int kTraditionalNumberCount = 81;
inline constexpr std::int64_t kStandardSize = 8105; // characters in the standard list

// Reads china.tsv, 81shu.tsv, sancai.tsv, name_characters.tsv, name_field_pairs.tsv, readings.tsv,
// surname_readings.tsv, ordinary_words.tsv, ill_sounds.tsv, ill_words.tsv, spoken_words.tsv,
// famous_names.tsv, popular_names.tsv, real_given_names.tsv, name_character_marks.tsv,
// name_character_leans.tsv, classics_spoilers.tsv, classics.tsv, classic_names.tsv,
// classics_straddles.tsv and counted_forms.tsv from `directory`, checks them and extends the number
// readings to every grid number a name in the stroke table can reach. Every key of the name and
// reading tables must be a key of the stroke table. A problem throws Error naming the file and
// line.
ReferenceTables loadReferenceTables(const std::filesystem::path& directory);

} // namespace wuge
