#include "report.h"

#include <string>
#include <string_view>

namespace wuge {

namespace {

struct GridTexts {
    GbkString captionPrefix;
    GbkString headingWord;
    GbkString note;
};

// The fixed texts are written here in UTF-8 and converted once. The notes mix full-width
// brackets with ASCII quotation marks and, in the total note, an ASCII comma; keep them so.
const std::array<GridTexts, 5>& gridTexts() {
    static const std::array<GridTexts, 5> texts{{
        {utf8ToGbk("天格：("), utf8ToGbk("的天格分析："),
         utf8ToGbk("（天格乃祖先留下来的，其数理对人影响不大。）")},
        {utf8ToGbk("人格：("), utf8ToGbk("的人格分析："),
         utf8ToGbk("（人格，又称\"主运\"，是整个姓名的中心点，人一生的命运，均由此人格推断。）")},
        {utf8ToGbk("地格：("), utf8ToGbk("的地格分析："),
         utf8ToGbk("（称为\"前运\"，主管人中年以前的活动力）")},
        {utf8ToGbk("外格：("), utf8ToGbk("的外格分析："),
         utf8ToGbk("（外格又称变格，影响人的社交能力、智慧等，其数理不用重点去看。）")},
        {utf8ToGbk("总格：("), utf8ToGbk("的总格分析："),
         utf8ToGbk("（又称\"后运\",主中年至晚年的命运。）")},
    }};
    return texts;
}

const GbkString& headingOpen() {
    static const GbkString text = utf8ToGbk(" （");
    return text;
}

const GbkString& headingClose() {
    static const GbkString text = utf8ToGbk("） ");
    return text;
}

const GbkString& scorePrefix() {
    static const GbkString text = utf8ToGbk("得分：(");
    return text;
}

constexpr std::string_view kCaptionSuffix = ")";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kBreakMarker = "<BR>";
constexpr char kBreak = '\n';

} // namespace

GbkString nameCaption(const GbkString& fullName) {
    return fullName;
}

GbkString gridCaption(Grid grid, const GbkString& verdict) {
    return gridTexts()[gridIndex(grid)].captionPrefix + verdict + GbkString(kCaptionSuffix);
}

GbkString scoreCaption(std::int32_t score) {
    return scorePrefix() + std::to_string(score) + GbkString(kCaptionSuffix);
}

void forEachGridReportLine(Grid grid, const TNumberReading& reading,
                           const std::function<void(std::string_view rest)>& line) {
    const GridTexts& texts = gridTexts()[gridIndex(grid)];
    GbkString heading = texts.headingWord;
    heading += headingOpen();
    heading += reading.JX;
    heading += headingClose();
    heading += texts.note;
    line(heading);
    line({});
    line(reading.content);
    if (grid != Grid::Total) {
        line({});
    }
}

void forEachReportLine(
    const GbkString& fullName, const FiveReadings& readings,
    const std::function<void(std::string_view name, std::string_view rest)>& line) {
    for (const Grid grid : kGridOrder) {
        bool heading = true;
        forEachGridReportLine(grid, readings[gridIndex(grid)], [&](std::string_view rest) {
            line(heading ? std::string_view(fullName) : std::string_view(), rest);
            heading = false;
        });
    }
}

std::vector<GbkString> reportLines(const GbkString& fullName, const FiveReadings& readings) {
    std::vector<GbkString> lines;
    forEachReportLine(fullName, readings, [&](std::string_view name, std::string_view rest) {
        GbkString& text = lines.emplace_back(name);
        text += rest;
    });
    return lines;
}

GbkString reportText(const std::vector<GbkString>& lines) {
    GbkString joined;
    for (const GbkString& line : lines) {
        joined += line;
        joined += kLineEnd;
    }
    return withBreaks(joined);
}

std::string withBreaks(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t position = 0;
    for (std::size_t marker = text.find(kBreakMarker); marker != std::string_view::npos;
         marker = text.find(kBreakMarker, position)) {
        result.append(text, position, marker - position);
        result += kBreak;
        position = marker + kBreakMarker.size();
    }
    result.append(text, position);
    return result;
}

} // namespace wuge
