#pragma once

#include <optional>
#include <string_view>

namespace wuge {

// How the five grid numbers are formed from the stroke counts.
enum class GridRules {
    // The reading as it has always been: the surname is one key however long it is, and the
    // outer grid is 1 for a one-character given name and the second character's count otherwise.
    Program,
    // The rules that books and web pages publish: every character counts on its own, and a
    // surname or given name of one character is completed by a 1 where its second would stand.
    Standard,
};

// The name used in the settings file and on the command line: "program" or "standard".
std::string_view gridRulesName(GridRules rules);

// The rules a name stands for, ASCII letters in any case; nothing for any other text.
std::optional<GridRules> parseGridRules(std::string_view name);

} // namespace wuge
