#pragma once

#include "civil_time.h"

namespace wuge {

// The equation of time in minutes (apparent solar time minus mean solar time) at a moment of
// China's standard time.
double equationOfTimeMinutes(const CivilMinute& standardTime);

// The true (apparent) solar time at a longitude in degrees east, to the minute (rounded), for a
// moment of China's standard time (the mean time of 120° E).
CivilMinute trueSolarTime(const CivilMinute& standardTime, double longitude);

} // namespace wuge
