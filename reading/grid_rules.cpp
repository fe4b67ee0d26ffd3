#include "grid_rules.h"

#include <algorithm>
#include <array>

namespace wuge {

namespace {

constexpr std::array kRules{GridRules::Program, GridRules::Standard};

// Locale-free: only ASCII letters fold.
char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

} // namespace

std::string_view gridRulesName(GridRules rules) {
    return rules == GridRules::Standard ? "standard" : "program";
}

std::optional<GridRules> parseGridRules(std::string_view name) {
    for (const GridRules rules : kRules) {
        if (equalIgnoringAsciiCase(name, gridRulesName(rules))) {
            return rules;
        }
    }
    return std::nullopt;
}

} // namespace wuge
