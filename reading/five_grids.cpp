#include "five_grids.h"

namespace wuge {

namespace {

// Stroke counts come from the database and may be any 32-bit value; the sums wrap around
// like the 32-bit integer arithmetic they stand for, instead of overflowing.
std::int32_t add(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t subtract(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

} // namespace

std::int32_t TFiveGrids::operator[](Grid grid) const {
    switch (grid) {
    case Grid::Heaven:
        return heaven;
    case Grid::Person:
        return person;
    case Grid::Earth:
        return earth;
    case Grid::Outer:
        return outer;
    case Grid::Total:
        return total;
    }
    return 0;
}

TFiveGrids gridsForOneCharacter(std::int32_t s, std::int32_t g1) {
    TFiveGrids grids;
    grids.heaven = add(s, 1);
    grids.person = add(s, g1);
    grids.earth = add(g1, 1);
    grids.total = add(s, g1);
    grids.outer = add(subtract(grids.total, grids.person), 1);
    return grids;
}

TFiveGrids gridsForTwoParts(std::int32_t s, std::int32_t g1, std::int32_t g2) {
    TFiveGrids grids;
    grids.heaven = add(s, 1);
    grids.person = add(s, g1);
    grids.earth = add(g1, g2);
    grids.total = add(add(s, g1), g2);
    grids.outer = subtract(grids.total, grids.person);
    return grids;
}

TFiveGrids gridsByStandardRules(const CharacterCounts& surname, const CharacterCounts& givenName) {
    // The 1 that stands in for a missing character: in front of the surname, after the given name.
    const std::int32_t s1 = surname.second ? surname.first : 1;
    const std::int32_t s2 = surname.second.value_or(surname.first);
    const std::int32_t g1 = givenName.first;
    const std::int32_t g2 = givenName.second.value_or(1);
    TFiveGrids grids;
    grids.heaven = add(s1, s2);
    grids.person = add(s2, g1);
    grids.earth = add(g1, g2);
    grids.outer = add(s1, g2);
    grids.total = add(add(surname.first, surname.second.value_or(0)),
                      add(givenName.first, givenName.second.value_or(0)));
    return grids;
}

} // namespace wuge
