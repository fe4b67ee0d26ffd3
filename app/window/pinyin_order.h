#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace wuge {

// The order of tone-marked pinyin texts (UTF-8, one syllable group per character, groups
// separated by blanks) as a dictionary has it: group by group, by the letters first with ü
// after u (lu, lü, luan), then by the tones, 1 to 4 and the neutral tone last. Code point
// order would put every marked vowel after z.
class PinyinOrder {
public:
    // A text whose byte order is that order. Keys are made once for each group and kept.
    std::string key(std::string_view pinyin);

private:
    const std::string& groupKey(std::string_view group);

    std::unordered_map<std::string, std::string> groups_;
};

} // namespace wuge
