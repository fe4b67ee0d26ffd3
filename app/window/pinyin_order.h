#pragma once

#include <array>
#include <functional>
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
    // How many syllable groups a key orders by: a surname of two and a given name of two.
    static constexpr std::size_t kGroups = 4;

    // The groups' own keys, made once for each group and kept here, so that a key costs no
    // more than looking its groups up: a sort makes one for every name of a list.
    struct Key {
        std::array<const std::string*, kGroups> groups{}; // null after the last group
    };

    Key key(std::string_view pinyin);

    // Whether `a` comes before `b`; keys of one PinyinOrder only.
    static bool less(const Key& a, const Key& b);

private:
    // Looks groups up by their text without copying it.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };

    const std::string& groupKey(std::string_view group);

    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> groups_;
};

} // namespace wuge
