#pragma once

#include "five_grids.h"
#include "name_reading.h"

#include <cstdint>
#include <string>

namespace wuge {

// What the JSON of a reading takes from one grid's number: its element and verdict escaped, and
// its part of the report after the name, shown and escaped. The texts it was made from tell
// whether the number's row still reads the same.
struct GridJsonPieces {
    TNumberReading madeFrom;
    std::string element;
    std::string verdict;
    std::string reportPart;
};

// The pieces of `grid` for `number` read as `reading`, made once for each number's texts and
// kept, within bounds: a batch writes thousands of readings of a few numbers.
const GridJsonPieces& gridJsonPieces(Grid grid, std::int32_t number, const TNumberReading& reading);

} // namespace wuge
