#include "reading_output.h"

#include "json_text.h"
#include "reading/error_text.h"
#include "reading/report.h"

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace wuge {

namespace {

std::string utf8(const GbkString& text) {
    return gbkToUtf8(text);
}

// Texts converted to UTF-8 once: the verdicts, elements and interpretations come back reading
// after reading, and converting them costs more than the rest of the output. Bounded, since the
// name makes every heading line of a report new.
const std::string& utf8Once(const GbkString& text) {
    constexpr std::size_t kMaxTexts = 4096;
    thread_local std::unordered_map<GbkString, std::string> texts;
    if (const auto found = texts.find(text); found != texts.end()) {
        return found->second;
    }
    if (texts.size() >= kMaxTexts) {
        texts.clear();
    }
    return texts.emplace(text, utf8(text)).first->second;
}

// The text box shows CR LF and LF alike as one line break.
std::string withLfLineEnds(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    std::size_t read = 0;
    for (std::size_t crlf = text.find("\r\n"); crlf != std::string::npos;
         crlf = text.find("\r\n", crlf + 2)) {
        result.append(text, read, crlf - read);
        read = crlf + 1; // the LF starts the next piece
    }
    result.append(text, read);
    return result;
}

// The report as the window's text box shows it, in UTF-8. The lines are converted one by one: a
// line end is never part of a GBK character, so this gives the bytes that converting the whole
// text would, and the "<BR>" markers are the same ASCII bytes in both encodings. A heading line
// is the name followed by texts that repeat; when the name is whole GBK characters, the two
// parts convert apart.
std::string shownReport(const TNameReading& reading) {
    const GbkString& name = reading.fullName;
    const std::optional<std::string> utf8Name = gbkToUtf8IfValid(name);
    std::vector<std::string> lines;
    for (const GbkString& line : reportLines(name, reading.readings)) {
        if (utf8Name && !name.empty() && line.starts_with(name)) {
            lines.push_back(*utf8Name + utf8Once(line.substr(name.size())));
        } else {
            lines.push_back(utf8Once(line));
        }
    }
    return withLfLineEnds(reportText(lines));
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
void perGrid(JsonObjectText object,
             const std::function<void(JsonObjectText&, std::string_view, Grid)>& write) {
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
    return text + shownReport(reading);
}

std::string readingAsJson(const TNameReading& reading, GridRules rules) {
    const auto& readings = reading.readings;
    constexpr std::size_t kUsualSize = 4096; // the report takes most of it
    std::string text;
    text.reserve(kUsualSize);
    JsonObjectText json(text);
    perGrid(json.object("elements"), [&](JsonObjectText& o, std::string_view key, Grid g) {
        o.string(key, utf8Once(readings[gridIndex(g)].wuxing));
    });
    perGrid(json.object("grids"), [&](JsonObjectText& o, std::string_view key, Grid g) {
        o.integer(key, reading.grids[g]);
    });
    json.string("name", utf8(reading.fullName));
    json.string("report", shownReport(reading));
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
    return text;
}

std::string readingAsBatchLine(const TNameReading& reading) {
    std::string line = utf8(reading.fullName);
    // Appended piece by piece: GCC 12 warns wrongly about `"\t" + std::string` (-Wrestrict).
    for (const TNumberReading& number : reading.readings) {
        line += '\t';
        line += utf8Once(number.JX);
    }
    line += '\t';
    line += std::to_string(reading.score);
    return line;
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
