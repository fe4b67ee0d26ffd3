#pragma once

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

struct ReferenceTables {
    std::vector<StrokeCount> strokeCounts;
    std::vector<NumberReading> numberReadings; // numbers 1 up to the largest grid number
    std::vector<CombinationReading> combinationReadings;
};

inline constexpr int kTraditionalNumberCount = 81;

// Reads china.tsv, 81shu.tsv and sancai.tsv from `directory`, checks them and extends the
// number readings to every grid number a name in the stroke table can reach. A problem throws
// Error naming the file and line.
ReferenceTables loadReferenceTables(const std::filesystem::path& directory);

} // namespace wuge
