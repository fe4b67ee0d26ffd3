#include "solar_time.h"

#include <cmath>
#include <numbers>

namespace wuge {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kJ2000 = 2451545.0;

double julianDate(const CivilMinute& standardTime) {
    // Minutes since 1970 of UTC: standard time less eight hours.
    const double utcMinutes = static_cast<double>(minutesOf(standardTime) - std::int64_t{8} * 60);
    return 2440587.5 + utcMinutes / 1440.0;
}

} // namespace

// Meeus, Astronomical Algorithms, ch. 28 (W. M. Smart's series), with the Sun's mean longitude
// and anomaly, the eccentricity of the Earth's orbit (ch. 25) and the mean obliquity (ch. 22).
double equationOfTimeMinutes(const CivilMinute& standardTime) {
    const double t = (julianDate(standardTime) - kJ2000) / 36525.0;
    const double meanLongitude = (280.46646 + 36000.76983 * t + 0.0003032 * t * t) * kDegree;
    const double meanAnomaly = (357.52911 + 35999.05029 * t - 0.0001537 * t * t) * kDegree;
    const double eccentricity = 0.016708634 - 0.000042037 * t - 0.0000001267 * t * t;
    const double obliquity = (23.4392911 - 0.0130042 * t) * kDegree;
    const double y = std::pow(std::tan(obliquity / 2), 2);
    const double radians =
        y * std::sin(2 * meanLongitude) - 2 * eccentricity * std::sin(meanAnomaly) +
        4 * eccentricity * y * std::sin(meanAnomaly) * std::cos(2 * meanLongitude) -
        0.5 * y * y * std::sin(4 * meanLongitude) -
        1.25 * eccentricity * eccentricity * std::sin(2 * meanAnomaly);
    // A degree of the Earth's turn takes four minutes.
    return radians / kDegree * 4.0;
}

CivilMinute trueSolarTime(const CivilMinute& standardTime, double longitude) {
    const double offset = (longitude - 120.0) * 4.0 + equationOfTimeMinutes(standardTime);
    return civilMinuteOf(minutesOf(standardTime) + static_cast<std::int64_t>(std::lround(offset)));
}

} // namespace wuge
