#pragma once

#include "civil_time.h"

namespace wuge {

// What a clock reading of mainland China means in standard time (UTC+8).
struct ChinaClockReading {
    CivilMinute standard;
    bool summerTime = false; // the clock was an hour ahead: `standard` is an hour earlier
};

// Summer time as the tz database records it for Asia/Shanghai (1919, 1940–1949, 1986–1991).
// Throws BirthInputError for a reading the clock skipped or showed twice.
ChinaClockReading standardTimeOfChinaClock(const CivilMinute& clock);

} // namespace wuge
