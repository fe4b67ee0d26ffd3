#include "reading_output.h"

#include "converted_text_cache.h"
#include "error_text.h"
#include "json_text.h"
#include "report.h"

#include <array>
#include <optional>
#include <string_view>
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
    return form == Form::Json ? jsonEscaped(shown) : shown;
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

// The grids with their JSON keys, in the order of the keys' names, which is Qt's order.
constexpr std::array<std::pair<Grid, std::string_view>, 5> kGridKeys{{
    {Grid::Earth, "earth"},
    {Grid::Heaven, "heaven"},
    {Grid::Outer, "outer"},
    {Grid::Person, "person"},
    {Grid::Total, "total"},
}};

// One object with a value for each grid.
template <typename WriteValue> void perGrid(JsonObjectText object, const WriteValue& write) {
    for (const auto& [grid, key] : kGridKeys) {
        write(object, key, grid);
    }
    object.close();
}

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
    const auto& readings = reading.readings;
    const std::optional<std::string> utf8Name = gbkToUtf8IfValid(reading.fullName);
    JsonObjectText json(text);
    perGrid(json.object("elements"), [&](JsonObjectText& o, std::string_view key, Grid g) {
        o.string(key, utf8Once(readings[gridIndex(g)].wuxing));
    });
    perGrid(json.object("grids"), [&](JsonObjectText& o, std::string_view key, Grid g) {
        o.integer(key, reading.grids[g]);
    });
    json.string("name", utf8Name ? *utf8Name : utf8(reading.fullName));
    json.escapedString(
        "report", [&](std::string& out) { appendShownReport(out, reading, utf8Name, Form::Json); });
    json.string("rules", gridRulesName(rules));
    json.object("sancai")
        .string("key", utf8Once(reading.sancaiKey))
        .integer("score", reading.sancaiScore)
        .close();
    json.integer("score", reading.score);
    perGrid(json.object("scores"), [&](JsonObjectText& o, std::string_view key, Grid g) {
        o.integer(key, readings[gridIndex(g)].FS);
    });
    perGrid(json.object("verdicts"), [&](JsonObjectText& o, std::string_view key, Grid g) {
        o.string(key, utf8Once(readings[gridIndex(g)].JX));
    });
    json.close();
}

void appendReadingAsBatchLine(std::string& line, const TNameReading& reading) {
    line += utf8(reading.fullName);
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
    return utf8(errorBoxText(message));
}

} // namespace wuge
