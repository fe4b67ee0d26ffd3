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

// A character offered for given names: its reading, gender tendency (男, 女 or 中) and its
// place in the first level of the standard character list (1 = most common).
struct NameCharacter {
    std::string word;
    std::string pinyin;
    std::string gender;
    std::int64_t place;
};

// The tone-marked Mandarin reading of a key of the stroke table.
struct KeyReading {
    std::string word;
    std::string pinyin;
};

struct ReferenceTables {
    std::vector<StrokeCount> strokeCounts;
    std::vector<NumberReading> numberReadings; // numbers 1 up to the largest grid number
    std::vector<CombinationReading> combinationReadings;
    std::vector<NameCharacter> nameCharacters;
    std::vector<KeyReading> characterReadings; // every character with a known reading
    std::vector<KeyReading> surnameReadings;   // surnames read otherwise, compound surnames
    std::vector<ClassicLine> classics;         // in the order of the source: collection, poem
};

inline constexpr int kTraditionalNumberCount = 81;
inline constexpr std::int64_t kLevelOneSize = 3500; // characters in the standard's first level

// Reads china.tsv, 81shu.tsv, sancai.tsv, name_characters.tsv, readings.tsv,
// surname_readings.tsv and classics.tsv from `directory`, checks them and extends the number
// readings to every grid number a name in the stroke table can reach. Every key of the name and
// reading tables must be a key of the stroke table. A problem throws Error naming the file and
// line.
ReferenceTables loadReferenceTables(const std::filesystem::path& directory);

} // namespace wuge
