#include "reading_output.h"

#include "converted_text_cache.h"
#include "error_text.h"
#include "json_text.h"
#include "report.h"
#include "utf8_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace wuge {

namespace {

std::string utf8(const GbkString& text) {
    return gbkToUtf8(text);
}

// Verdicts and elements in UTF-8, converted once each.
const std::string& utf8Once(const GbkString& text) {
    thread_local ConvertedTextCache<> texts(4096, 1024);
    return texts.get(text, [](std::string_view gbk) { return gbkToUtf8(gbk); });
}

// The text box shows CR LF and LF alike as one line break.
std::string withLfLineEnds(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t read = 0;
    for (std::size_t crlf = text.find("\r\n"); crlf != std::string_view::npos;
         crlf = text.find("\r\n", crlf + 2)) {
        result.append(text, read, crlf - read);
        read = crlf + 1; // the LF starts the next piece
    }
    result.append(text, read);
    return result;
}

// How a report is written: as the text box shows it, or escaped inside a JSON string.
enum class Form { Plain, Json };

// A piece of a report, already in UTF-8, as the text box shows it: each "<BR>" a line break and
// each CR LF one LF. A report is made of pieces shown apart: no marker and no CR LF crosses from
// one piece to the next, since every line ends with its own CR LF and a heading's rest starts
// with a Chinese character.
std::string shownPiece(std::string_view utf8, Form form) {
    std::string shown = withLfLineEnds(withBreaks(utf8));
    // JSON escapes control characters; a terminal would act on them.
    return form == Form::Json ? jsonEscaped(shown) : withoutControls(shown, LineFeeds::Keep);
}

// A report line (GBK) with its line end, shown.
std::string shownLine(std::string_view gbk, Form form) {
    return shownPiece(gbkToUtf8(gbk) + "\r\n", form);
}

// The same, made once per text: the heading rests, the interpretations and the empty line come
// back reading after reading.
const std::string& shownLineOnce(std::string_view gbk, Form form) {
    constexpr std::size_t kMaxLines = 4096;
    constexpr std::size_t kMaxLineBytes = std::size_t{16} * 1024;
    thread_local std::array<ConvertedTextCache<>, 2> linesByForm{
        ConvertedTextCache<>(kMaxLines, kMaxLineBytes),
        ConvertedTextCache<>(kMaxLines, kMaxLineBytes)};
    return linesByForm[form == Form::Json ? 1 : 0].get(
        gbk, [form](std::string_view text) { return shownLine(text, form); });
}

// Appends the report as the window's text box shows it, in UTF-8. `utf8Name` is the full name
// in UTF-8, or nothing when it is not whole GBK characters. A heading's name is converted apart
// from the rest when it is whole characters, which gives the same bytes as converting the whole
// line; otherwise the line is converted whole, as its last byte may pair with the next.
void appendShownReport(std::string& report, const TNameReading& reading,
                       const std::optional<std::string>& utf8Name, Form form) {
    const std::string shownName = utf8Name ? shownPiece(*utf8Name, form) : std::string{};
    const std::string emptyLine = shownLineOnce({}, form); // nine in every report
    forEachReportLine(reading.fullName, reading.readings,
                      [&](std::string_view name, std::string_view rest) {
                          if (!name.empty() && !utf8Name) {
                              report += shownLine(GbkString(name) + GbkString(rest), form);
                              return;
                          }
                          if (!name.empty()) {
                              report += shownName;
                          }
                          report += rest.empty() ? emptyLine : shownLineOnce(rest, form);
                      });
}

// What the JSON of a reading takes from one grid's number, made once for each number's texts:
// its element and verdict escaped, and its part of the report after the name, shown and
// escaped. The texts it was made from tell whether the number's row still reads the same.
struct GridPieces {
    TNumberReading madeFrom;
    std::string element;
    std::string verdict;
    std::string reportPart;
};

const GridPieces& gridPieces(Grid grid, std::int32_t number, const TNumberReading& reading) {
    // Bounded like the other caches: a damaged table may give any number.
    constexpr std::size_t kMaxNumbers = 1024;
    thread_local std::array<std::unordered_map<std::int32_t, GridPieces>, 5> piecesByGrid;
    auto& pieces = piecesByGrid[gridIndex(grid)];
    const auto found = pieces.find(number);
    if (found != pieces.end() && found->second.madeFrom.JX == reading.JX &&
        found->second.madeFrom.wuxing == reading.wuxing &&
        found->second.madeFrom.content == reading.content) {
        return found->second;
    }
    if (found == pieces.end() && pieces.size() >= kMaxNumbers) {
        pieces.clear();
    }
    GridPieces made{
        reading, jsonEscaped(utf8Once(reading.wuxing)), jsonEscaped(utf8Once(reading.JX)), {}};
    forEachGridReportLine(grid, reading, [&](std::string_view rest) {
        made.reportPart += shownLineOnce(rest, Form::Json);
    });
    return pieces[number] = std::move(made);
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
    appendShownReport(text, reading, gbkToUtf8IfValid(reading.fullName), Form::Plain);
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
    std::array<const GridPieces*, 5> pieces{}; // by grid index
    for (const Grid grid : kGridOrder) {
        pieces[gridIndex(grid)] = &gridPieces(grid, reading.grids[grid], readings[gridIndex(grid)]);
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
        const std::string shownName = plain ? *utf8Name : shownPiece(*utf8Name, Form::Json);
        for (const Grid grid : kGridOrder) {
            text += shownName;
            text += pieces[gridIndex(grid)]->reportPart;
        }
    } else {
        appendShownReport(text, reading, utf8Name, Form::Json);
    }
    text += "\",\"rules\":\"";
    text += gridRulesName(rules);
    text += "\",\"sancai\":{\"key\":\"";
    appendJsonEscaped(text, utf8Once(reading.sancaiKey));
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
        line += utf8Once(number.JX);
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
