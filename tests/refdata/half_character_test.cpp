#include "lookup_implementations.h"
#include "reading/error.h"
#include "reading/name_reading.h"
#include "tests/support/fixture_database.h"

#include <gtest/gtest.h>
#include <optional>

// A name cut inside a double-byte character reaches the reading as GBK bytes that are no whole
// characters: each cut finds no row and fails with the conversion error before telling the sink
// anything, or reads the whole characters it keeps.

namespace {

using namespace wuge;

class CountingSink final : public ReadingSink {
public:
    void fullNameRead(const GbkString&) override { ++calls; }
    void verdictRead(Grid, const GbkString&) override { ++calls; }
    void readingsRead(const GbkString&, const FiveReadings&) override { ++calls; }
    void scoreRead(std::int32_t) override { ++calls; }
    int calls = 0;
};

class HalfCharacters : public ::testing::TestWithParam<wuge::testing::LookupImplementation> {};

INSTANTIATE_TEST_SUITE_P(BothImplementations, HalfCharacters, wuge::testing::kBothImplementations,
                         wuge::testing::implementationName);

TEST_P(HalfCharacters, EverySplitPositionFindsNoRowOrTheWholeCharacters) {
    wuge::testing::FixtureDatabase fixture;
    fixture.addStandardRows();
    const auto lookup = wuge::testing::openLookup(GetParam(), fixture);
    LookupQuery& database = *lookup;

    const GbkString surname = "\xc0\xee";               // 李, 7 strokes
    const GbkString given = "\xc3\xf7\xbb\xaa\xcd\xf5"; // 明华王, 8, 14, 4
    const struct {
        GbkString surname;
        GbkString given;
        std::optional<TFiveGrids> grids; // none: the reading fails
    } cases[] = {
        {surname, given.substr(0, 1), std::nullopt},
        {surname, given.substr(0, 2), TFiveGrids{8, 15, 9, 1, 15}},
        {surname, given.substr(0, 3), std::nullopt},
        {surname, given.substr(0, 4), TFiveGrids{8, 15, 22, 14, 29}},
        {surname, given.substr(0, 5), TFiveGrids{8, 15, 22, 14, 29}}, // bytes after the 4th
        {surname, given.substr(1), std::nullopt},                     // starts with a trailing byte
        {surname, given.substr(1, 2), std::nullopt},
        {surname.substr(0, 1), given.substr(0, 2), std::nullopt},
        {surname.substr(1), given.substr(0, 2), std::nullopt},
        {surname + surname.substr(0, 1), given.substr(0, 2), std::nullopt},
    };
    for (const auto& c : cases) {
        CountingSink sink;
        if (c.grids) {
            EXPECT_EQ(readName(c.surname, c.given, database, sink).grids, *c.grids)
                << c.surname.size() << "+" << c.given.size();
            continue;
        }
        try {
            readName(c.surname, c.given, database, sink);
            ADD_FAILURE() << "read " << c.surname.size() << "+" << c.given.size() << " bytes";
        } catch (const Error& error) {
            EXPECT_STREQ(error.what(), "'' is not a valid integer value");
            EXPECT_EQ(sink.calls, 0);
        }
    }
}

} // namespace
