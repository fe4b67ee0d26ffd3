#include "china_clock.h"

#include "birth_input_error.h"
#include "chart_text.h"

#include <array>
#include <string>

namespace wuge {

namespace {

// One stretch of summer time, in standard time: from the instant the clocks went forward to the
// instant they went back. Facts of the tz database's Asia/Shanghai zone (rules Shang and PRC):
// until 1949 the clocks went forward at midnight and back at midnight of summer time; from 1986
// forward at 02:00 and back at 02:00 of summer time (01:00 standard).
struct SummerTime {
    CivilMinute start;
    CivilMinute end;
};

constexpr std::array<SummerTime, 14> kSummerTimes = {{
    {{1919, 4, 13, 0, 0}, {1919, 9, 30, 23, 0}},
    {{1940, 6, 1, 0, 0}, {1940, 10, 12, 23, 0}},
    {{1941, 3, 15, 0, 0}, {1941, 11, 1, 23, 0}},
    {{1942, 1, 31, 0, 0}, {1945, 9, 1, 23, 0}},
    {{1946, 5, 15, 0, 0}, {1946, 9, 30, 23, 0}},
    {{1947, 4, 15, 0, 0}, {1947, 10, 31, 23, 0}},
    {{1948, 5, 1, 0, 0}, {1948, 9, 30, 23, 0}},
    {{1949, 5, 1, 0, 0}, {1949, 5, 27, 23, 0}},
    {{1986, 5, 4, 2, 0}, {1986, 9, 14, 1, 0}},
    {{1987, 4, 12, 2, 0}, {1987, 9, 13, 1, 0}},
    {{1988, 4, 17, 2, 0}, {1988, 9, 11, 1, 0}},
    {{1989, 4, 16, 2, 0}, {1989, 9, 17, 1, 0}},
    {{1990, 4, 15, 2, 0}, {1990, 9, 16, 1, 0}},
    {{1991, 4, 14, 2, 0}, {1991, 9, 15, 1, 0}},
}};

} // namespace

ChinaClockReading standardTimeOfChinaClock(const CivilMinute& clock) {
    const std::int64_t wall = minutesOf(clock);
    for (const SummerTime& period : kSummerTimes) {
        const std::int64_t start = minutesOf(period.start);
        const std::int64_t end = minutesOf(period.end);
        // The clock jumped from `start` to an hour later, and after `end` showed that hour again.
        if (wall >= start && wall < start + 60) {
            throw BirthInputError(minuteText(clock) + " 在中国不存在：这天实行夏令时，时钟从 " +
                                  minuteText(period.start).substr(11) + " 直接拨到 " +
                                  minuteText(civilMinuteOf(start + 60)).substr(11) +
                                  "；如记的是标准时间（UTC+8），请按标准时间给出");
        }
        if (wall >= end && wall < end + 60) {
            throw BirthInputError(minuteText(clock) +
                                  " 在中国出现两次：夏令时结束时时钟拨回一小时，" +
                                  "先是夏令时（即标准时间 " + minuteText(civilMinuteOf(wall - 60)) +
                                  "），后是标准时间；无法判断是哪一次，请按标准时间（UTC+8）给出");
        }
        if (wall >= start + 60 && wall < end) {
            return {civilMinuteOf(wall - 60), true};
        }
    }
    return {clock, false};
}

} // namespace wuge
