#pragma once

#include "character_readings.h"
#include "classic_sources.h"
#include "reading/gbk_text.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace wuge {

// Which given names a character tends to be used in.
enum class Tendency { Male, Female, Neutral };

// Where a character stands in a two-character given name.
enum class Place { Either, First, Second };

// How name-like a character is: 3 among the most used in names today, 2 used in names,
// 1 acceptable but rare.
inline constexpr int kLowestGrade = 1;
inline constexpr int kHighestGrade = 3;

// How a character given to both genders leans in a boy's name (name_character_leans).
struct BoysLean {
    bool girlsSecond = false; // ending a two-character name it reads as a girl's (浩雨)
    bool girlsAlone = false;  // a one-character name of it reads as a girl's (岚)
    bool dated = false;       // it reads as his father's generation (晓东, 青松)
};

// A character offered for given names.
struct PoolCharacter {
    GbkString character;
    char32_t codePoint = 0; // of the character, as the loader read it
    std::string pinyin;     // UTF-8 with tone marks, e.g. "lì": shown, never part of a reading
    Tendency tendency = Tendency::Neutral;
    Place place = Place::Either;
    int grade = kLowestGrade;
    bool classicsOnly = false;       // name-worthy only inside a name taken from the classics
    std::string meaning;             // UTF-8: what the character wishes for in a name (寓意)
    std::vector<std::string> fields; // its fields of meaning, e.g. "water", "light"
    bool dated = false;              // reads as a name of an older generation
    bool light = false;              // a soft filler, chosen for sound more than sense
    bool grand = false;   // of vast or lofty sense (昊, 嵩): two of them stack, never pair
    bool scenery = false; // ends a noun of scenery after a character of nature (枫林)
    BoysLean boysLean;    // how it reads in a boy's name beyond its gender
    std::string element;  // UTF-8 木 火 土 金 水 by form and sense; empty: not placed
};

// How often a character stands first and second in the given names of real people.
struct PlaceCounts {
    int first = 0;
    int second = 0;
};

// Two fields of meaning whose characters go together in a name (goes), or pull against each
// other (clash). A relation holds both ways round.
struct FieldRelation {
    std::string first;
    std::string second;
    bool goes = true;
};

// The sound of an everyday word that a given name of that sound is heard as: its characters'
// toneless syllables and tones (0 to 4), as the builder of the reference data works them out.
struct SpokenSound {
    std::string first;
    std::string second;
    int firstTone = 0;
    int secondTone = 0;
};

// A given name that naming books take from a poem of the classics, reviewed by hand, with the
// gender it is given for (its own, whatever its characters lean to) and the line it stands in.
struct ClassicName {
    char32_t first = 0;
    char32_t second = 0;
    Tendency tendency = Tendency::Neutral;
    const ClassicLine* line = nullptr; // a line of NamePool::classics
};

// The characters offered for given names, the Mandarin readings of characters and surnames, and
// the reviewed lists that keep odd pairs out, as the reference database holds them. Readings are
// UTF-8 with tone marks.
struct NamePool {
    std::vector<PoolCharacter> characters;
    std::vector<FieldRelation> fieldRelations;
    CharacterReadings readings;                                 // one character
    std::unordered_map<GbkString, std::string> surnameReadings; // whole surnames
    // Two-character words (GBK), each with whether it is so common that it stays a word even
    // where a line of the classics holds it.
    std::unordered_map<GbkString, bool> ordinaryWords;
    std::vector<std::string> illSounds; // toneless syllables joined by blanks, e.g. "yang wei"
    // Everyday two-character words (GBK) that a given name of their sound is heard as.
    std::unordered_set<GbkString> spokenWords;
    std::vector<SpokenSound> spokenSounds;          // of those words
    std::vector<GbkString> famousFullNames;         // full names no suggestion may sound like
    std::unordered_set<GbkString> famousGivenNames; // given names tied to one famous person
    // Brands, places and unkind words no full name may be heard as: their tone-marked syllables
    // joined by blanks (UTF-8), e.g. "péng bó".
    std::vector<std::string> wholeNameWords;
    ClassicSources classics;               // the lines of the classics names may come from
    std::vector<ClassicName> classicNames; // reviewed names of the classics, each with its line
    // Given names the published reports list among the most given, with the gender they are
    // listed for (a name listed for both appears twice).
    std::vector<std::pair<GbkString, Tendency>> popularNames;
    // Where each character stands in the two-character given names of real people, and those
    // names themselves (first code point above bit 32, second below).
    std::unordered_map<char32_t, PlaceCounts> placeCounts;
    std::unordered_set<std::uint64_t> realGivenNames;
};

} // namespace wuge
