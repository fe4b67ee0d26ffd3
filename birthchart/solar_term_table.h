#pragma once

#include <array>
#include <cstdint>

namespace wuge {

// One solar term's instant, in China's standard time (UTC+8), to the second.
struct SolarTermInstant {
    std::int16_t year;
    std::int8_t month;
    std::int8_t day;
    std::int8_t hour;
    std::int8_t minute;
    std::int8_t second;
    std::int8_t term; // 0 小寒, 1 大寒, 2 立春 … 23 冬至
};

inline constexpr int kSolarTermFirstYear = 1899;
inline constexpr int kSolarTermLastYear = 2101;
inline constexpr std::size_t kSolarTermCount =
    static_cast<std::size_t>(kSolarTermLastYear - kSolarTermFirstYear + 1) * 24;

// In time order; generated from astronomy by data/tools/generate_solar_terms.mjs.
extern const std::array<SolarTermInstant, kSolarTermCount> kSolarTerms;

} // namespace wuge
