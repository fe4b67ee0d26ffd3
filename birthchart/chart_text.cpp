#include "chart_text.h"

#include <array>
#include <cmath>

namespace wuge {

std::string padded(int value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) {
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    }
    return digits;
}

namespace {

std::string dateText(const CivilMinute& time) {
    return padded(time.year, 4) + "-" + padded(time.month, 2) + "-" + padded(time.day, 2);
}

// Locale-free, with a fixed count of decimals, by whole-number arithmetic (the web build's
// library formats floating point only in the general form).
std::string decimal(double value, int decimals) {
    long long scale = 1;
    for (int i = 0; i < decimals; ++i) {
        scale *= 10;
    }
    const long long scaled = std::llround(value * static_cast<double>(scale));
    const unsigned long long magnitude = scaled < 0 ? 0ULL - static_cast<unsigned long long>(scaled)
                                                    : static_cast<unsigned long long>(scaled);
    std::string text = scaled < 0 ? "-" : "";
    text += std::to_string(magnitude / static_cast<unsigned long long>(scale));
    if (decimals > 0) {
        std::string fraction = std::to_string(magnitude % static_cast<unsigned long long>(scale));
        fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
        text += "." + fraction;
    }
    return text;
}

std::string pillarText(const Pillar& pillar) {
    return std::string(stemName(pillar.stem)) + std::string(branchName(pillar.branch));
}

// The stem's element, then the branch's: 水木 for 癸卯.
std::string pillarElementsText(const Pillar& pillar) {
    return std::string(elementName(stemElement(pillar.stem))) +
           std::string(elementName(branchElement(pillar.branch)));
}

std::string hiddenText(int branch) {
    const HiddenStems& hidden = hiddenStemsOf(branch);
    std::string text;
    for (int i = 0; i < hidden.count; ++i) {
        text += stemName(hidden.stems[static_cast<std::size_t>(i)].stem);
    }
    return text;
}

std::string bornText(const BirthChart& chart) {
    const BirthInput& input = chart.input;
    const std::string date = dateText(chart.clockTime);
    return input.hour ? date + "T" + minuteText(chart.clockTime).substr(11) : date;
}

std::string jsonString(std::string_view text) {
    // Every text of the chart is the system's own: no character needs escaping.
    return "\"" + std::string(text) + "\"";
}

std::string elementList(const std::vector<Element>& elements, std::string_view separator,
                        bool quoted) {
    std::string text;
    for (const Element element : elements) {
        if (!text.empty()) {
            text += separator;
        }
        text += quoted ? jsonString(elementName(element)) : std::string(elementName(element));
    }
    return text;
}

std::vector<Element> missingElements(const BirthChart& chart) {
    std::vector<Element> missing;
    for (int e = 0; e < kElementCount; ++e) {
        if (chart.visibleCounts[static_cast<std::size_t>(e)] == 0) {
            missing.push_back(static_cast<Element>(e));
        }
    }
    return missing;
}

std::string_view strengthText(Strength strength) {
    return strength == Strength::strong ? "身强" : "身弱";
}

std::string termText(const SolarTerm& term) {
    return minuteText(term.start) + " " + std::string(solarTermName(term.term));
}

} // namespace

std::string minuteText(const CivilMinute& time) {
    return dateText(time) + " " + padded(time.hour, 2) + ":" + padded(time.minute, 2);
}

std::vector<std::string> birthChartNotes(const BirthChart& chart) {
    std::vector<std::string> notes;
    if (chart.summerTime) {
        notes.emplace_back("出生时中国实行夏令时，钟表快一小时：按标准时间（UTC+8）" +
                           minuteText(chart.standardTime) + " 排盘");
    }
    if (chart.input.clockIsStandard) {
        notes.emplace_back("时间按标准时间（UTC+8）给出，不计夏令时");
    }
    if (!chart.input.hour) {
        notes.emplace_back("出生时辰不详：只排年、月、日三柱");
        if (chart.termOnBirthDay) {
            const SolarTerm& term = *chart.termOnBirthDay;
            const bool afterNoon = term.start > chart.standardTime;
            std::string other = "月柱" + pillarText(chart.otherSideMonth);
            if (!(chart.otherSideYear == chart.year)) {
                other = "年柱" + pillarText(chart.otherSideYear) + "、" + other;
            }
            notes.emplace_back("这天 " + minuteText(term.start).substr(11) + " 交" +
                               std::string(solarTermName(term.term)) +
                               "：三柱按中午 12:00 排；生在交节" + (afterNoon ? "之后" : "之前") +
                               "则" + other);
        }
        if (chart.input.longitude) {
            notes.emplace_back("经度只用于定时辰（真太阳时），时辰不详时不用");
        }
    } else if (chart.input.dayChange == DayChange::midnight &&
               chart.solarTime.value_or(chart.standardTime).hour == 23) {
        notes.emplace_back("23 点后的子时（夜子时）按子正（零点）换日：日柱仍是当天，时柱按次日起");
    }
    return notes;
}

std::string birthChartAsText(const BirthChart& chart) {
    std::string text = "出生时间：" + bornText(chart) + "\n";
    if (chart.solarTime) {
        text += "真太阳时：" + minuteText(*chart.solarTime) + "（经度 " +
                decimal(*chart.input.longitude, 2) + "°）\n";
    }
    text += "节令：" + termText(chart.monthTerm) + " 起，至 " + termText(chart.nextTerm) + "\n";
    const std::array<std::optional<Pillar>, 4> pillars = {chart.year, chart.month, chart.day,
                                                          chart.hour};
    const std::array<std::string_view, 4> names = {"年柱", "月柱", "日柱", "时柱"};
    std::string header = "    ";
    std::string stems = "天干";
    std::string branches = "地支";
    std::string hidden = "藏干";
    for (std::size_t i = 0; i < pillars.size(); ++i) {
        header += "  ";
        header += names[i];
        if (!pillars[i]) {
            stems += "  不详";
            branches += "  不详";
            hidden += "  不详";
            continue;
        }
        const Pillar& pillar = *pillars[i];
        stems += "  " + std::string(stemName(pillar.stem)) +
                 std::string(elementName(stemElement(pillar.stem)));
        branches += "  " + std::string(branchName(pillar.branch)) +
                    std::string(elementName(branchElement(pillar.branch)));
        hidden += "  " + hiddenText(pillar.branch);
    }
    text += "四柱：" + pillarText(chart.year) + " " + pillarText(chart.month) + " " +
            pillarText(chart.day) + " " + (chart.hour ? pillarText(*chart.hour) : "时辰不详") +
            "\n" + header + "\n" + stems + "\n" + branches + "\n" + hidden + "\n";
    std::string counts = "五行（干支各计一）：";
    std::string weighted = "五行（地支按藏干分）：";
    for (int e = 0; e < kElementCount; ++e) {
        const auto element = static_cast<Element>(e);
        const char* separator = e == 0 ? "" : "  ";
        counts += separator + std::string(elementName(element)) + " " +
                  std::to_string(chart.visibleCounts[static_cast<std::size_t>(e)]);
        weighted += separator + std::string(elementName(element)) + " " +
                    decimal(chart.weightedCounts[static_cast<std::size_t>(e)], 1);
    }
    text += counts + "\n" + weighted + "\n";
    const std::vector<Element> missing = missingElements(chart);
    text += "五行所缺：" +
            (missing.empty() ? std::string("无") : elementList(missing, "、", false)) + "\n";
    text += "日主：" + std::string(stemName(chart.dayMaster)) +
            std::string(elementName(stemElement(chart.dayMaster))) + "，" +
            std::string(strengthText(chart.strength)) + "（生扶占 " +
            decimal(chart.support * 100, 0) + "%）\n";
    text += "喜用神：" + elementList(chart.favourable, "、", false) + "\n";
    for (const std::string& note : birthChartNotes(chart)) {
        text += "注：" + note + "\n";
    }
    return text;
}

std::string birthChartAsJson(const BirthChart& chart) {
    std::string json = "{\"born\":" + jsonString(bornText(chart));
    json += ",\"standardTime\":" +
            (chart.input.hour ? jsonString(minuteText(chart.standardTime)) : std::string("null"));
    json += ",\"summerTime\":" + std::string(chart.summerTime ? "true" : "false");
    json += ",\"solarTime\":" +
            (chart.solarTime ? jsonString(minuteText(*chart.solarTime)) : std::string("null"));
    json += ",\"longitude\":" +
            (chart.input.longitude ? decimal(*chart.input.longitude, 4) : std::string("null"));
    json += ",\"dayChange\":" +
            jsonString(chart.input.dayChange == DayChange::midnight ? "midnight" : "23:00");
    json += ",\"pillars\":{\"year\":" + jsonString(pillarText(chart.year)) +
            ",\"month\":" + jsonString(pillarText(chart.month)) +
            ",\"day\":" + jsonString(pillarText(chart.day)) +
            ",\"hour\":" + (chart.hour ? jsonString(pillarText(*chart.hour)) : "null") + "}";
    json += ",\"pillarElements\":{\"year\":" + jsonString(pillarElementsText(chart.year)) +
            ",\"month\":" + jsonString(pillarElementsText(chart.month)) +
            ",\"day\":" + jsonString(pillarElementsText(chart.day)) + ",\"hour\":" +
            (chart.hour ? jsonString(pillarElementsText(*chart.hour)) : std::string("null")) + "}";
    json += ",\"hiddenStems\":{\"year\":" + jsonString(hiddenText(chart.year.branch)) +
            ",\"month\":" + jsonString(hiddenText(chart.month.branch)) +
            ",\"day\":" + jsonString(hiddenText(chart.day.branch)) + ",\"hour\":" +
            (chart.hour ? jsonString(hiddenText(chart.hour->branch)) : std::string("null")) + "}";
    json += ",\"monthTerm\":{\"name\":" + jsonString(solarTermName(chart.monthTerm.term)) +
            ",\"start\":" + jsonString(minuteText(chart.monthTerm.start)) + "}";
    std::string counts;
    std::string weighted;
    for (int e = 0; e < kElementCount; ++e) {
        const std::string key = jsonString(elementName(static_cast<Element>(e))) + ":";
        const char* separator = e == 0 ? "" : ",";
        counts +=
            separator + key + std::to_string(chart.visibleCounts[static_cast<std::size_t>(e)]);
        weighted += separator + key + decimal(chart.weightedCounts[static_cast<std::size_t>(e)], 1);
    }
    json += ",\"elements\":{" + counts + "},\"elementsWithHiddenStems\":{" + weighted + "}";
    json += ",\"missing\":[" + elementList(missingElements(chart), ",", true) + "]";
    json += ",\"dayMaster\":" + jsonString(stemName(chart.dayMaster)) +
            ",\"dayMasterElement\":" + jsonString(elementName(stemElement(chart.dayMaster))) +
            ",\"strength\":" + jsonString(chart.strength == Strength::strong ? "strong" : "weak") +
            ",\"support\":" + decimal(chart.support, 3);
    json += ",\"favourable\":[" + elementList(chart.favourable, ",", true) + "]";
    std::string notes;
    for (const std::string& note : birthChartNotes(chart)) {
        notes += (notes.empty() ? "" : ",") + jsonString(note);
    }
    json += ",\"notes\":[" + notes + "]}";
    return json;
}

} // namespace wuge
