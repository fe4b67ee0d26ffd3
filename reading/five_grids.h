#pragma once

#include <array>
#include <cstdint>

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

} // namespace wuge
