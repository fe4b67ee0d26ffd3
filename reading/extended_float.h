#pragma once

#include <cstdint>

namespace wuge {

// A binary floating-point number with a 64-bit significand, the x87 extended format, in
// portable integer code: every operation rounds to nearest, ties to even, exactly as the FPU
// does in its default mode, so results agree on every compiler and processor. Only finite
// normal values are modelled; the exponent range is that of `int`, far wider than any use here.
class ExtendedFloat {
public:
    constexpr ExtendedFloat() = default;

    // The value significand * 2^exponent, rounded.
    static ExtendedFloat fromParts(bool negative, std::uint64_t significand, int exponent);
    static ExtendedFloat fromInteger(std::int64_t value);

    friend ExtendedFloat operator+(const ExtendedFloat& a, const ExtendedFloat& b);
    friend ExtendedFloat operator*(const ExtendedFloat& a, const ExtendedFloat& b);

    // Rounds to the nearest integer, halves to the even neighbour; wraps modulo 2^64.
    std::int64_t roundHalfEven() const;

    bool isNegative() const { return negative_; }
    std::uint64_t significand() const { return significand_; }
    int exponent() const { return exponent_; }

private:
    // Normalised: the top bit of the significand is set, or the significand is 0 for zero.
    bool negative_ = false;
    std::uint64_t significand_ = 0;
    int exponent_ = 0;
};

} // namespace wuge
