#include "reading/error.h"
#include "reading/integer_conversion.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

struct Case {
    std::string text;
    std::optional<std::int32_t> expected; // nullopt: the conversion error
};

class IntegerConversion : public ::testing::TestWithParam<Case> {};

TEST_P(IntegerConversion, ConvertsOrNamesTheText) {
    const Case& c = GetParam();
    if (c.expected) {
        EXPECT_EQ(wuge::toInteger(c.text), *c.expected) << '"' << c.text << '"';
        return;
    }
    try {
        wuge::toInteger(c.text);
        FAIL() << '"' << c.text << "\" was accepted";
    } catch (const wuge::Error& error) {
        EXPECT_EQ(std::string(error.what()), "'" + c.text + "' is not a valid integer value");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Grammar, IntegerConversion,
    ::testing::Values(
        Case{"0", 0}, Case{"17", 17}, Case{"-17", -17}, Case{"+17", 17}, Case{"   17", 17},
        Case{"0000000000017", 17}, Case{"2147483647", 2147483647},
        Case{"-2147483648", -2147483647 - 1}, Case{"$1F", 31}, Case{"x1f", 31}, Case{"X1F", 31},
        Case{"0x1F", 31}, Case{"-$10", -16}, Case{" +0x10", 16}, Case{"$FFFFFFFF", -1},
        Case{"$80000000", -2147483647 - 1}, Case{"-$FFFFFFFF", 1}, Case{"$0", 0},
        // Failures.
        Case{"", std::nullopt}, Case{" ", std::nullopt}, Case{"17 ", std::nullopt},
        Case{"\t17", std::nullopt}, Case{"12.0", std::nullopt}, Case{"12.5", std::nullopt},
        Case{"-", std::nullopt}, Case{"+-1", std::nullopt}, Case{"- 1", std::nullopt},
        Case{"2147483648", std::nullopt}, Case{"-2147483649", std::nullopt},
        Case{"99999999999999999999", std::nullopt}, Case{"$", std::nullopt},
        Case{"0x", std::nullopt}, Case{"$123456789", std::nullopt}, Case{"$1G", std::nullopt},
        Case{"1e3", std::nullopt}, Case{"abc", std::nullopt}, Case{"\xC0\xEE", std::nullopt}));

} // namespace
