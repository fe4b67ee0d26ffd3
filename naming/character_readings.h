#pragma once

#include "reading/gbk_text.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace wuge {

// The Mandarin reading of every character of the reference data (UTF-8 with tone marks), asked
// by a GBK character. The characters are kept as the file stores them, in UTF-8: of the
// thousands loaded a request asks for a few hundred, and converting every one to GBK took a
// tenth of loading the pool.
class CharacterReadings {
public:
    // The first reading given for a character is kept.
    void add(std::string_view utf8Character, std::string_view pinyin);
    // The reading of a GBK character, or nullptr when it has none.
    const std::string* find(std::string_view gbkCharacter) const;
    bool contains(std::string_view gbkCharacter) const { return find(gbkCharacter) != nullptr; }
    std::size_t size() const { return readings_.size(); }

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> readings_;
};

} // namespace wuge
