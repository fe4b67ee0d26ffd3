#include "grid_rules.h"

#include "ascii_case.h"

#include <array>

namespace wuge {

namespace {

constexpr std::array kRules{GridRules::Program, GridRules::Standard};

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
