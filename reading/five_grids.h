#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace wuge {

// The five grids in the system's fixed order; every list of grids follows it.
enum class Grid { Heaven, Person, Earth, Outer, Total };

inline constexpr std::array<Grid, 5> kGridOrder{Grid::Heaven, Grid::Person, Grid::Earth,
                                                Grid::Outer, Grid::Total};

constexpr std::size_t gridIndex(Grid grid) {
    return static_cast<std::size_t>(grid);
}

struct TFiveGrids {
    std::int32_t heaven = 0;
    std::int32_t person = 0;
    std::int32_t earth = 0;
    std::int32_t outer = 0;
    std::int32_t total = 0;

    std::int32_t operator[](Grid grid) const;
    friend bool operator==(const TFiveGrids&, const TFiveGrids&) = default;
};

// The grids of a one-character given name (surname strokes s, given-name strokes g1).
TFiveGrids gridsForOneCharacter(std::int32_t s, std::int32_t g1);

// The grids of the two-part form (given-name parts g1 and g2); the outer grid is g2 itself.
TFiveGrids gridsForTwoParts(std::int32_t s, std::int32_t g1, std::int32_t g2);

// The stroke counts of a surname or a given name: one character, or two parts.
struct CharacterCounts {
    std::int32_t first = 0;
    std::optional<std::int32_t> second;
};

// The grids by the standard rules. A one-character surname is read as 1 followed by it, a
// one-character given name as it followed by 1; then heaven is the surname's two, person its
// second with the given name's first, earth the given name's two, outer the surname's first with
// the given name's second, and total every real character (the added ones do not count).
TFiveGrids gridsByStandardRules(const CharacterCounts& surname, const CharacterCounts& givenName);

} // namespace wuge
