#include "integer_conversion.h"

#include "error.h"

#include <optional>

namespace wuge {

namespace {

constexpr std::size_t kMaxHexDigits = 8;
constexpr std::uint32_t kLargestMagnitude = 2147483648u; // of the negative end of the range

std::optional<unsigned> hexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<unsigned>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<unsigned>(c - 'A' + 10);
    }
    return std::nullopt;
}

std::optional<std::uint32_t> parseHex(std::string_view digits) {
    if (digits.empty() || digits.size() > kMaxHexDigits) {
        return std::nullopt;
    }
    std::uint32_t pattern = 0;
    for (const char c : digits) {
        const auto value = hexDigitValue(c);
        if (!value) {
            return std::nullopt;
        }
        pattern = (pattern << 4) | *value;
    }
    return pattern;
}

// The magnitude of a decimal number, which may reach 2^31 for the negative end of the range.
std::optional<std::uint32_t> parseDecimal(std::string_view digits, bool negative) {
    if (digits.empty()) {
        return std::nullopt;
    }
    const std::uint32_t limit = negative ? kLargestMagnitude : kLargestMagnitude - 1;
    std::uint64_t magnitude = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    return static_cast<std::uint32_t>(magnitude);
}

std::optional<std::uint32_t> parseUnsigned(std::string_view text, bool negative) {
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
        return parseHex(text.substr(1));
    }
    if (text.starts_with("0x")) {
        return parseHex(text.substr(2));
    }
    return parseDecimal(text, negative);
}

} // namespace

std::int32_t toInteger(std::string_view text) {
    std::string_view rest = text;
    while (rest.starts_with(' ')) {
        rest.remove_prefix(1);
    }
    const bool negative = rest.starts_with('-');
    if (negative || rest.starts_with('+')) {
        rest.remove_prefix(1);
    }
    const auto magnitude = parseUnsigned(rest, negative);
    if (!magnitude) {
        throw Error("'" + std::string(text) + "' is not a valid integer value");
    }
    // Modular negation: a hexadecimal pattern is a 32-bit two's complement value.
    const std::uint32_t pattern = negative ? 0u - *magnitude : *magnitude;
    return static_cast<std::int32_t>(pattern);
}

} // namespace wuge
