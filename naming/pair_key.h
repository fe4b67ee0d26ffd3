#pragma once

#include <cstdint>

namespace wuge {

// Two code points, or two indices, as one key of a set or map: the first in the high half.
constexpr std::uint64_t pairKey(std::uint32_t first, std::uint32_t second) {
    constexpr int kSecondBits = 32;
    return (std::uint64_t{first} << kSecondBits) | second;
}

} // namespace wuge
