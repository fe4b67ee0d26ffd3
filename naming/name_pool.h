#pragma once

#include "reading/gbk_text.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace wuge {

// Which given names a character tends to be used in.
enum class Tendency { Male, Female, Neutral };

// A character offered for given names.
struct PoolCharacter {
    GbkString character;
    std::string pinyin; // UTF-8 with tone marks, e.g. "lì": shown, never part of a reading
    Tendency tendency = Tendency::Neutral;
    std::int32_t commonness = 0; // place in the list of common characters, 1 = most common
};

// The characters offered for given names and the Mandarin readings of characters and surnames,
// as the reference database holds them. Readings are UTF-8 with tone marks.
struct NamePool {
    std::vector<PoolCharacter> characters;
    std::unordered_map<GbkString, std::string> readings;        // one character
    std::unordered_map<GbkString, std::string> surnameReadings; // whole surnames
};

} // namespace wuge
