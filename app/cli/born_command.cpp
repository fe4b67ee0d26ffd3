#include "born_command.h"

#include "argument_bytes.h"
#include "birthchart/birth_input_error.h"

namespace wuge {

using namespace Qt::Literals::StringLiterals;

BornOptions::BornOptions(QCommandLineParser& parser)
    : born_(u"born"_s,
            u"Print the birth chart (八字) for a birth at DATE, YYYY-MM-DD or YYYY-MM-DDTHH:MM in "
            u"China's clock time; with --suggest, rank names by its favourable elements."_s,
            u"DATE"_s),
      longitude_(u"longitude"_s,
                 u"With --born: the birthplace's longitude in degrees east (west negative), for "
                 u"true solar time."_s,
                 u"DEG"_s),
      dayChange_(u"day-change"_s,
                 u"With --born: midnight to change the day at 00:00 instead of 23:00."_s,
                 u"WHEN"_s),
      standardTime_(u"standard-time"_s,
                    u"With --born: the time given is standard time (UTC+8), not the summer time "
                    u"the clocks showed."_s) {
    parser.addOptions({born_, longitude_, dayChange_, standardTime_});
}

std::optional<BirthChart> BornOptions::read(const QCommandLineParser& parser,
                                            std::string& problem) const {
    if (!parser.isSet(born_)) {
        for (const auto* option : {&longitude_, &dayChange_, &standardTime_}) {
            if (parser.isSet(*option)) {
                problem = "--" + option->names().front().toStdString() + " needs --born";
                return std::nullopt;
            }
        }
        return std::nullopt;
    }
    try {
        BirthInput input = parseBirth(bytesOf(parser.value(born_)));
        if (parser.isSet(longitude_)) {
            input.longitude = parseLongitude(bytesOf(parser.value(longitude_)));
        }
        if (parser.isSet(dayChange_)) {
            const std::string when = bytesOf(parser.value(dayChange_));
            if (when != "midnight" && when != "23:00") {
                problem = "--day-change takes midnight or 23:00";
                return std::nullopt;
            }
            input.dayChange = when == "midnight" ? DayChange::midnight : DayChange::lateRatHour;
        }
        input.clockIsStandard = parser.isSet(standardTime_);
        return makeBirthChart(input);
    } catch (const BirthInputError& error) {
        problem = error.what();
        return std::nullopt;
    }
}

} // namespace wuge
