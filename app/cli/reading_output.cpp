#include "reading_output.h"

#include "app/common/qt_text.h"
#include "reading/error_text.h"
#include "reading/report.h"

namespace wuge {

namespace {

constexpr const char* kGridKeys[] = {"heaven", "person", "earth", "outer", "total"};

std::string utf8(const GbkString& text) {
    return gbkToUtf8(text);
}

// The text box shows CR LF and LF alike as one line break.
std::string withLfLineEnds(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            result += text[i];
        }
    }
    return result;
}

std::string shownReport(const TNameReading& reading) {
    return withLfLineEnds(utf8(reportText(reportLines(reading.fullName, reading.readings))));
}

// One object with a value for each grid, in grid order.
template <typename Value> QJsonObject perGrid(Value valueOf) {
    QJsonObject object;
    for (const Grid grid : kGridOrder) {
        object.insert(QString::fromLatin1(kGridKeys[gridIndex(grid)]), valueOf(grid));
    }
    return object;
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

QJsonObject readingAsJson(const TNameReading& reading, GridRules rules) {
    const auto& readings = reading.readings;
    return QJsonObject{
        {QStringLiteral("name"), fromGbk(reading.fullName)},
        {QStringLiteral("rules"), QString::fromLatin1(gridRulesName(rules))},
        {QStringLiteral("grids"), perGrid([&](Grid g) { return QJsonValue(reading.grids[g]); })},
        {QStringLiteral("verdicts"),
         perGrid([&](Grid g) { return QJsonValue(fromGbk(readings[gridIndex(g)].JX)); })},
        {QStringLiteral("scores"),
         perGrid([&](Grid g) { return QJsonValue(readings[gridIndex(g)].FS); })},
        {QStringLiteral("elements"),
         perGrid([&](Grid g) { return QJsonValue(fromGbk(readings[gridIndex(g)].wuxing)); })},
        {QStringLiteral("sancai"), QJsonObject{{QStringLiteral("key"), fromGbk(reading.sancaiKey)},
                                               {QStringLiteral("score"), reading.sancaiScore}}},
        {QStringLiteral("score"), reading.score},
        {QStringLiteral("report"), QString::fromStdString(shownReport(reading))},
    };
}

std::string readingAsBatchLine(const TNameReading& reading) {
    std::string line = utf8(reading.fullName);
    // Appended piece by piece: GCC 12 warns wrongly about `"\t" + std::string` (-Wrestrict).
    for (const TNumberReading& number : reading.readings) {
        line += '\t';
        line += utf8(number.JX);
    }
    line += '\t';
    line += std::to_string(reading.score);
    return line;
}

QJsonObject failureAsJson(const GbkString& name, const GbkString& message) {
    return QJsonObject{{QStringLiteral("name"), fromGbk(name)},
                       {QStringLiteral("error"), QString::fromStdString(shownMessage(message))}};
}

std::string failureAsBatchLine(const GbkString& name, const GbkString& message) {
    return utf8(name) + "\terror: " + shownMessage(message);
}

std::string shownMessage(const GbkString& message) {
    return utf8(errorBoxText(message));
}

} // namespace wuge
