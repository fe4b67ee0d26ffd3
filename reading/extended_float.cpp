#include "extended_float.h"

#include <bit>

namespace wuge {

namespace {

// An unsigned 128-bit integer from two halves; `unsigned __int128` is not available everywhere.
struct Wide {
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    bool isZero() const { return high == 0 && low == 0; }

    int bitWidth() const {
        return high != 0 ? 64 + static_cast<int>(std::bit_width(high))
                         : static_cast<int>(std::bit_width(low));
    }

    // Shifts right, folding every bit shifted out into bit 0 ("sticky"), so that rounding later
    // still sees that something was lost below the rounding position.
    Wide shiftRightSticky(int count) const {
        if (count <= 0) {
            return *this;
        }
        if (count >= 128) {
            return {0, isZero() ? 0u : 1u};
        }
        Wide result;
        std::uint64_t lost = 0;
        if (count >= 64) {
            const int inner = count - 64;
            result.low = inner == 0 ? high : high >> inner;
            lost = low | (inner == 0 ? 0 : high << (64 - inner));
        } else {
            result.low = (low >> count) | (high << (64 - count));
            result.high = high >> count;
            lost = low << (64 - count);
        }
        result.low |= lost != 0 ? 1u : 0u;
        return result;
    }

    Wide shiftLeft(int count) const {
        if (count <= 0) {
            return *this;
        }
        if (count >= 64) {
            return {low << (count - 64), 0};
        }
        return {(high << count) | (low >> (64 - count)), low << count};
    }

    friend Wide operator+(const Wide& a, const Wide& b) {
        const std::uint64_t sumLow = a.low + b.low;
        return {a.high + b.high + (sumLow < a.low ? 1u : 0u), sumLow};
    }

    friend Wide operator-(const Wide& a, const Wide& b) {
        return {a.high - b.high - (a.low < b.low ? 1u : 0u), a.low - b.low};
    }
};

Wide multiply(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
    const std::uint64_t bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow;
    const std::uint64_t highLow = aHigh * bLow;
    const std::uint64_t lowHigh = aLow * bHigh;
    const std::uint64_t highHigh = aHigh * bHigh;
    const std::uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFFu) + (lowHigh & 0xFFFFFFFFu);
    return {highHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & 0xFFFFFFFFu)};
}

constexpr int kSignificandBits = 64;

// Rounds `magnitude * 2^exponent` to a 64-bit significand.
ExtendedFloat rounded(bool negative, Wide magnitude, int exponent) {
    if (magnitude.isZero()) {
        return {};
    }
    const int excess = magnitude.bitWidth() - kSignificandBits;
    if (excess <= 0) {
        const Wide normal = magnitude.shiftLeft(-excess);
        return ExtendedFloat::fromParts(negative, normal.low, exponent + excess);
    }
    // Keep 64 bits plus a guard bit, with everything below folded into a sticky bit.
    const Wide kept =
        excess >= 2 ? magnitude.shiftRightSticky(excess - 2) : magnitude.shiftLeft(2 - excess);
    std::uint64_t significand = (kept.high << 62) | (kept.low >> 2);
    const unsigned guard = static_cast<unsigned>(kept.low >> 1) & 1u;
    const unsigned sticky = static_cast<unsigned>(kept.low) & 1u;
    int resultExponent = exponent + excess;
    if (guard != 0 && (sticky != 0 || (significand & 1u) != 0)) {
        ++significand;
        if (significand == 0) { // carried out of the top: the value is now a power of two
            significand = std::uint64_t{1} << 63;
            ++resultExponent;
        }
    }
    return ExtendedFloat::fromParts(negative, significand, resultExponent);
}

} // namespace

ExtendedFloat ExtendedFloat::fromParts(bool negative, std::uint64_t significand, int exponent) {
    ExtendedFloat value;
    if (significand == 0) {
        return value;
    }
    const int shift = std::countl_zero(significand);
    value.negative_ = negative;
    value.significand_ = significand << shift;
    value.exponent_ = exponent - shift;
    return value;
}

ExtendedFloat ExtendedFloat::fromInteger(std::int64_t number) {
    const bool negative = number < 0;
    const auto magnitude =
        negative ? 0u - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    return fromParts(negative, magnitude, 0);
}

ExtendedFloat operator*(const ExtendedFloat& a, const ExtendedFloat& b) {
    return rounded(a.negative_ != b.negative_, multiply(a.significand_, b.significand_),
                   a.exponent_ + b.exponent_);
}

ExtendedFloat operator+(const ExtendedFloat& a, const ExtendedFloat& b) {
    if (b.significand_ == 0) {
        return a;
    }
    if (a.significand_ == 0) {
        return b;
    }
    const bool aIsLarger =
        a.exponent_ != b.exponent_ ? a.exponent_ > b.exponent_ : a.significand_ >= b.significand_;
    const ExtendedFloat& large = aIsLarger ? a : b;
    const ExtendedFloat& small = aIsLarger ? b : a;
    // Place the larger significand at bits 126..63, one bit of headroom for a carry and 63 bits
    // of room below it, then align the smaller one with a sticky bit.
    const Wide largeWide = Wide{0, large.significand_}.shiftLeft(63);
    const Wide smallWide = Wide{0, small.significand_}.shiftLeft(63).shiftRightSticky(
        large.exponent_ - small.exponent_);
    const int exponent = large.exponent_ - 63;
    if (large.negative_ == small.negative_) {
        return rounded(large.negative_, largeWide + smallWide, exponent);
    }
    return rounded(large.negative_, largeWide - smallWide, exponent);
}

std::int64_t ExtendedFloat::roundHalfEven() const {
    if (significand_ == 0) {
        return 0;
    }
    std::uint64_t magnitude = 0;
    if (exponent_ >= 0) {
        magnitude = exponent_ >= 64 ? 0 : significand_ << exponent_;
    } else if (exponent_ > -64) {
        const int shift = -exponent_;
        magnitude = significand_ >> shift;
        const std::uint64_t fraction = significand_ & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        if (fraction > half || (fraction == half && (magnitude & 1u) != 0)) {
            ++magnitude;
        }
    } else if (exponent_ == -64) {
        // The value lies in [0.5, 1): exactly a half rounds to the even 0.
        magnitude = significand_ > (std::uint64_t{1} << 63) ? 1 : 0;
    }
    return static_cast<std::int64_t>(negative_ ? 0u - magnitude : magnitude);
}

} // namespace wuge
