#pragma once

#include "reading/gbk_text.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wuge {

// The Mandarin reading of every character of the reference data (UTF-8 with tone marks), asked
// by a GBK character. The file gives each reading once with the characters read so: of the
// thousands loaded a request asks for a few hundred, so a character is kept by its code point,
// never converted to GBK, and each reading is kept once. Every GBK character has a code point
// of the Basic Multilingual Plane, so a table by code point finds it without a hash.
class CharacterReadings {
public:
    // A reading and the characters (UTF-8) read so; a character keeps the first reading given.
    // Characters stop at the first byte that is not UTF-8.
    void add(std::string_view pinyin, std::string_view utf8Characters);
    // The reading of a GBK character, or nullptr when it has none.
    const std::string* find(std::string_view gbkCharacter) const;
    bool contains(std::string_view gbkCharacter) const { return find(gbkCharacter) != nullptr; }

private:
    std::vector<std::string> readings_;
    // Empty before the first character; then for each code point of the plane, 1 + the index of
    // its reading in readings_, or 0.
    std::vector<std::uint32_t> readingOf_;
};

} // namespace wuge
