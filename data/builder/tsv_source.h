#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace wuge {

// One data line of a tab-separated source file, with where it came from so that every problem
// found in it can name the file and line.
struct TsvRow {
    std::filesystem::path file;
    int line = 0;
    std::vector<std::string> fields; // UTF-8

    [[noreturn]] void fail(std::string_view problem) const;
    // The field as a whole decimal number; anything else fails naming the column.
    std::int64_t integer(std::size_t column, std::string_view columnName) const;
};

// Throws Error with the problem, naming the file.
[[noreturn]] void failIn(const std::filesystem::path& file, std::string_view problem);

// Reads a UTF-8 source file: lines starting with '#' and empty lines are skipped, every other
// line must have `columnCount` tab-separated fields, or one more where `noteColumn` allows a
// note for readers, and a code page 936 form.
std::vector<TsvRow> readTsv(const std::filesystem::path& file, std::size_t columnCount,
                            bool noteColumn = false);

} // namespace wuge
