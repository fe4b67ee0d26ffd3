#include "birthchart/birth_chart.h"
#include "birthchart/birth_input_error.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(BirthInput, ReadsADateWithOrWithoutTheTime) {
    const wuge::BirthInput timed = wuge::parseBirth("1988-07-01T09:30");
    EXPECT_EQ(timed.year, 1988);
    EXPECT_EQ(timed.month, 7);
    EXPECT_EQ(timed.day, 1);
    EXPECT_EQ(timed.hour, 9);
    EXPECT_EQ(timed.minute, 30);
    EXPECT_FALSE(wuge::parseBirth("1988-07-01").hour);
    EXPECT_EQ(wuge::parseBirth("1988-07-01 23:59").hour, 23);
}

TEST(BirthInput, RefusesWhatGivesNoChartWithItsReason) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"2026-02-30", "2026-02-30 这一天不存在"},
        {"1900-02-29", "1900-02-29 这一天不存在"},
        {"2100-02-29", "2100-02-29 这一天不存在"},
        {"1899-12-31T23:59", "出生日期须在 1900 至 2100 年之间，1899-12-31 不在其中"},
        {"2101-01-01", "出生日期须在 1900 至 2100 年之间，2101-01-01 不在其中"},
        {"2000-01-01T24:00", "24:00 不是一天中的时刻：时为 00 至 23，分为 00 至 59"},
        {"2000-01-01T12:60", "12:60 不是一天中的时刻：时为 00 至 23，分为 00 至 59"},
        {"2000-1-1", "出生时间应写作 YYYY-MM-DD 或 YYYY-MM-DDTHH:MM（如 1988-07-01T09:30）"},
        {"2000-01-01T12", "出生时间应写作 YYYY-MM-DD 或 YYYY-MM-DDTHH:MM（如 1988-07-01T09:30）"},
        {"", "出生时间应写作 YYYY-MM-DD 或 YYYY-MM-DDTHH:MM（如 1988-07-01T09:30）"},
        {"２０００-01-01", "出生时间应写作 YYYY-MM-DD 或 YYYY-MM-DDTHH:MM（如 1988-07-01T09:30）"},
    };
    for (const auto& c : cases) {
        try {
            (void)wuge::parseBirth(c.text);
            ADD_FAILURE() << c.text << " was taken";
        } catch (const wuge::BirthInputError& error) {
            EXPECT_EQ(std::string(error.what()), c.message) << c.text;
        }
    }
}

TEST(BirthInput, LongitudeWithinOneHalfTurnEitherWay) {
    EXPECT_DOUBLE_EQ(wuge::parseLongitude("116.4"), 116.4);
    EXPECT_DOUBLE_EQ(wuge::parseLongitude("-180"), -180.0);
    EXPECT_DOUBLE_EQ(wuge::parseLongitude("180"), 180.0);
    for (const char* bad : {"180.01", "-181", "", "east", "1e400", "nan", "12abc", " 12"}) {
        EXPECT_THROW((void)wuge::parseLongitude(bad), wuge::BirthInputError) << bad;
    }
}

} // namespace
