#include "reading_output.h"

#include "error_text.h"
#include "grid_json_pieces.h"
#include "json_text.h"
#include "report.h"
#include "shown_report.h"
#include "utf8_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <optional>
#include <string_view>

namespace wuge {

namespace {

std::string utf8(const GbkString& text) {
    return gbkToUtf8(text);
}

void appendInteger(std::string& text, std::int64_t value) {
    // Grid numbers and scores are mostly below 100.
    constexpr std::int64_t kTen = 10;
    if (value >= 0 && value < kTen * kTen) {
        if (value >= kTen) {
            text += static_cast<char>('0' + value / kTen);
        }
        text += static_cast<char>('0' + value % kTen);
        return;
    }
    char digits[24];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), value);
    text.append(std::begin(digits), written.ptr);
}

// The grids in the order of their JSON keys' names, which is Qt's order, each with what goes
// before its value.
constexpr std::array<Grid, 5> kGridsByKey{Grid::Earth, Grid::Heaven, Grid::Outer, Grid::Person,
                                          Grid::Total};
constexpr std::array<std::string_view, 5> kStringKeys{
    "\"earth\":\"", "\",\"heaven\":\"", "\",\"outer\":\"", "\",\"person\":\"", "\",\"total\":\""};
constexpr std::array<std::string_view, 5> kNumberKeys{
    "\"earth\":", ",\"heaven\":", ",\"outer\":", ",\"person\":", ",\"total\":"};

} // namespace

std::string readingAsText(const TNameReading& reading) {
    std::string text = utf8(nameCaption(reading.fullName)) + "\n";
    for (const Grid grid : kGridOrder) {
        text += utf8(gridCaption(grid, reading.readings[gridIndex(grid)].JX)) + "\n";
    }
    text += utf8(scoreCaption(reading.score)) + "\n\n";
    appendShownReport(text, reading, gbkToUtf8IfValid(reading.fullName), ShownForm::Plain);
    return text;
}

std::string readingAsJson(const TNameReading& reading, GridRules rules) {
    constexpr std::size_t kUsualSize = 4096; // the report takes most of it
    std::string text;
    text.reserve(kUsualSize);
    appendReadingAsJson(text, reading, rules);
    return text;
}

void appendReadingAsJson(std::string& text, const TNameReading& reading, GridRules rules) {
    // Written piece by piece in the order of the keys, as Qt writes a compact object: the
    // pieces of a grid's number are made once, and a batch writes thousands of these.
    const auto& readings = reading.readings;
    std::array<const GridJsonPieces*, 5> pieces{}; // by grid index
    for (const Grid grid : kGridOrder) {
        pieces[gridIndex(grid)] =
            &gridJsonPieces(grid, reading.grids[grid], readings[gridIndex(grid)]);
    }
    const auto perGrid = [&](std::string_view open, const auto& keys, const auto& value) {
        text += open;
        for (std::size_t i = 0; i < kGridsByKey.size(); ++i) {
            text += keys[i];
            value(kGridsByKey[i]);
        }
    };
    perGrid("{\"elements\":{", kStringKeys,
            [&](Grid grid) { text += pieces[gridIndex(grid)]->element; });
    perGrid("\"},\"grids\":{", kNumberKeys,
            [&](Grid grid) { appendInteger(text, reading.grids[grid]); });
    const std::optional<std::string> utf8Name = gbkToUtf8IfValid(reading.fullName);
    text += "},\"name\":\"";
    appendJsonEscaped(text, utf8Name ? *utf8Name : utf8(reading.fullName));
    text += "\",\"report\":\"";
    if (utf8Name) {
        // A name without markers, line ends or bytes to escape is shown as it is.
        const bool plain = std::ranges::none_of(*utf8Name, [](char c) {
            return c == '<' || c == '\r' || c == '"' || c == '\\' ||
                   static_cast<unsigned char>(c) < 0x20;
        });
        const std::string shownName = plain ? *utf8Name : shownPiece(*utf8Name, ShownForm::Json);
        for (const Grid grid : kGridOrder) {
            text += shownName;
            text += pieces[gridIndex(grid)]->reportPart;
        }
    } else {
        appendShownReport(text, reading, utf8Name, ShownForm::Json);
    }
    text += "\",\"rules\":\"";
    text += gridRulesName(rules);
    text += "\",\"sancai\":{\"key\":\"";
    appendJsonEscaped(text, keptUtf8(reading.sancaiKey));
    text += "\",\"score\":";
    appendInteger(text, reading.sancaiScore);
    text += "},\"score\":";
    appendInteger(text, reading.score);
    perGrid(",\"scores\":{", kNumberKeys,
            [&](Grid grid) { appendInteger(text, readings[gridIndex(grid)].FS); });
    perGrid("},\"verdicts\":{", kStringKeys,
            [&](Grid grid) { text += pieces[gridIndex(grid)]->verdict; });
    text += "\"}}";
}

void appendReadingAsBatchLine(std::string& line, const TNameReading& reading) {
    // A name of whole characters a character at a time, as the JSON takes it; the general way
    // (which replaces what is not GBK) only for the rest.
    if (const std::optional<std::string> utf8Name = gbkToUtf8IfValid(reading.fullName)) {
        line += *utf8Name;
    } else {
        line += utf8(reading.fullName);
    }
    // Appended piece by piece: GCC 12 warns wrongly about `"\t" + std::string` (-Wrestrict).
    for (const TNumberReading& number : reading.readings) {
        line += '\t';
        line += keptUtf8(number.JX);
    }
    line += '\t';
    line += std::to_string(reading.score);
}

std::string failureAsJson(const GbkString& name, const GbkString& message) {
    std::string text;
    JsonObjectText(text).string("error", shownMessage(message)).string("name", utf8(name)).close();
    return text;
}

std::string failureAsBatchLine(const GbkString& name, const GbkString& message) {
    return utf8(name) + "\terror: " + shownMessage(message);
}

std::string shownMessage(const GbkString& message) {
    // A message may quote the data file or the name: it stays one line, and inert.
    return withoutControls(utf8(errorBoxText(message)));
}

} // namespace wuge
