#include "fuzz_fields.h"
#include "reading/error.h"
#include "reading/name_reading.h"
#include "refdata/reference_database.h"
#include "tests/support/fixture_database.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace wuge;

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The standard rows and a few extremes that the fuzzer can reach with one or two ASCII bytes:
// stroke counts at the ends of the 32-bit range, in other text forms or missing, and numbers
// whose score or element are extreme in turn.
testing::FixtureDatabase& fixture() {
    static testing::FixtureDatabase database;
    static const bool filled = [] {
        database.addStandardRows();
        database.addStrokes({{"a", "2147483647"},
                             {"b", "-2147483648"},
                             {"c", "12.0"},
                             {"d", "NULL"},
                             {"e", "' $7FFFFFFF'"},
                             {"f", "'<BR>'"}});
        database.addNumbers({{INT_MAX, "<BR>", INT_MAX, "木", "<BR><BR"},
                             {INT_MIN, "", INT_MIN, "\t", ""},
                             {0, "吉", -1, "木木木木", "零"}});
        return true;
    }();
    static_cast<void>(filled);
    return database;
}

// Checks that the sink hears of each step once and in the order of the procedure.
class OrderCheckingSink final : public ReadingSink {
public:
    void fullNameRead(const GbkString&) override { step(0); }
    void verdictRead(Grid grid, const GbkString&) override {
        step(1 + static_cast<int>(gridIndex(grid)));
    }
    void readingsRead(const GbkString&, const FiveReadings&) override { step(6); }
    void scoreRead(std::int32_t) override { step(7); }

    bool heardEverything() const { return next_ == 8; }

private:
    void step(int expected) {
        require(next_ == expected);
        ++next_;
    }
    int next_ = 0;
};

} // namespace

// Any surname and given name bytes, under either grid rules: the reading completes with every
// step told to the sink, or fails with Error; nothing else may escape, crash or leak.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ReferenceDatabase database({fixture().path().string(), testing::kFixturePassword});
    const auto fields = fuzzing::splitFields(data, size, 2);
    for (const GridRules rules : {GridRules::Program, GridRules::Standard}) {
        OrderCheckingSink sink;
        try {
            const TNameReading reading = readName(fields[0], fields[1], database, sink, rules);
            require(sink.heardEverything());
            require(reading.fullName == fields[0] + fields[1]);
        } catch (const Error&) {
            // The expected way to fail; the next lookup closes what this one left open.
        }
    }
    return 0;
}
