#pragma once

#include "five_grids.h"
#include "gbk_text.h"
#include "grid_rules.h"

#include <array>
#include <cstdint>
#include <vector>

namespace wuge {

class LookupQuery;

// The reading of one grid number.
struct TNumberReading {
    GbkString JX;      // verdict
    std::int32_t FS{}; // score
    GbkString wuxing;  // element
    GbkString content; // interpretation; "<BR>" marks a line break
};

using FiveReadings = std::array<TNumberReading, 5>; // in grid order

// The complete result of one reading.
struct TNameReading {
    GbkString fullName; // surname followed directly by the given name, as typed
    TFiveGrids grids;
    FiveReadings readings;
    GbkString sancaiKey;
    std::int32_t sancaiScore{};
    std::int32_t score{};
};

// Receives the results of a reading step by step, so that a reading that fails half-way leaves
// the earlier results shown.
class ReadingSink {
public:
    virtual ~ReadingSink() = default;
    virtual void fullNameRead(const GbkString& fullName) = 0;
    // Called for each grid in order, as soon as its verdict is known (also when it is empty).
    virtual void verdictRead(Grid grid, const GbkString& verdict) = 0;
    // Called once every lookup has succeeded.
    virtual void readingsRead(const GbkString& fullName, const FiveReadings& readings) = 0;
    virtual void scoreRead(std::int32_t score) = 0;
};

// Reads a name typed as `surname` and `givenName` (GBK, untrimmed). Returns the complete reading
// or throws the first failure, at the step where it occurs; the sink keeps what it was told.
// `rules` choose only how the grid numbers are formed; every other step is the same.
TNameReading readName(const GbkString& surname, const GbkString& givenName, LookupQuery& query,
                      ReadingSink& sink, GridRules rules = GridRules::Program);

// The same reading for callers that want only the complete result.
TNameReading readName(const GbkString& surname, const GbkString& givenName, LookupQuery& query,
                      GridRules rules = GridRules::Program);

// The grid numbers a reading forms from the stroke counts of the keys below (the surname's one
// or two, the given name's one or two), by `rules`.
TFiveGrids gridsOfCounts(const CharacterCounts& surname, const CharacterCounts& givenName,
                         GridRules rules);

// The keys of the stroke table a reading looks `surname` up by, trimmed as it trims them: the
// whole surname, or under the published rules its parts of two bytes each.
std::vector<GbkString> surnameKeys(const GbkString& surname, GridRules rules);

// The keys a reading looks `givenName` up by, trimmed as it trims them: the name when it is one
// character, else its first two parts of two bytes each (the rest counts for nothing).
std::vector<GbkString> givenNameKeys(const GbkString& givenName);

} // namespace wuge
