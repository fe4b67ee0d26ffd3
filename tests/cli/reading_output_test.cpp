#include "reading/gbk_text.h"
#include "reading/reading_output.h"
#include "reading/report.h"
#include "reading/utf8_text.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

// The report is written from pieces made once and joined. It must read exactly as the text box
// shows the whole text: every line converted to UTF-8 on its own, each "<BR>" a line break and
// each CR LF a single LF.

namespace {

using wuge::GbkString;
using wuge::utf8ToGbk;

std::string reportAsShown(const wuge::TNameReading& reading) {
    std::vector<GbkString> lines;
    for (const GbkString& line : wuge::reportLines(reading.fullName, reading.readings)) {
        lines.push_back(wuge::gbkToUtf8(line));
    }
    std::string shown;
    for (const char c : wuge::reportText(lines)) {
        if (c == '\n' && !shown.empty() && shown.back() == '\r') {
            shown.back() = '\n';
        } else {
            shown += c;
        }
    }
    return shown;
}

wuge::TNameReading readingOf(const GbkString& name, const std::array<GbkString, 5>& contents) {
    wuge::TNameReading reading;
    reading.fullName = name;
    const char* verdicts[] = {"大吉", "吉", "半吉", "凶", ""};
    for (std::size_t grid = 0; grid < 5; ++grid) {
        reading.readings[grid].JX = utf8ToGbk(verdicts[grid]);
        reading.readings[grid].content = contents[grid];
    }
    return reading;
}

TEST(ReadingOutput, ReportReadsAsTheWholeTextShown) {
    const GbkString plain = utf8ToGbk("释义<BR>第二行");
    const struct {
        const char* what;
        GbkString name;
        std::array<GbkString, 5> contents;
    } cases[] = {
        {"plain", utf8ToGbk("李明"), {plain, plain, plain, plain, plain}},
        {"markers and line ends at the edges of lines",
         utf8ToGbk("李明"),
         {"<BR", ">x\r", "\r<BR>", "a\r\n<BR>\r", "<BR<BR>>\r\r\n"}},
        {"quotes, backslashes and control bytes",
         utf8ToGbk("李明"),
         {"\"q\"", "back\\slash", "\t\x01\x1f", "", "\xC0\xEE\\<BR>\""}},
        {"a name with markers, CR and quotes",
         "<BR>\r\"\\" + utf8ToGbk("李"),
         {plain, plain, plain, plain, plain}},
        {"a name ending in half a character",
         utf8ToGbk("李") + "\x81",
         {plain, plain, plain, plain, plain}},
        {"half characters in the texts",
         utf8ToGbk("李明"),
         {"\x81", "\xC0", "x\xFF", plain, "\x81<BR>"}},
        {"no name", "", {plain, plain, plain, plain, plain}},
    };
    for (const auto& c : cases) {
        const wuge::TNameReading reading = readingOf(c.name, c.contents);
        const std::string expected = reportAsShown(reading);
        // Twice: the second time the pieces come from what the first one made.
        for (int time = 0; time < 2; ++time) {
            const QJsonObject json =
                QJsonDocument::fromJson(QByteArray::fromStdString(
                                            wuge::readingAsJson(reading, wuge::GridRules::Program)))
                    .object();
            EXPECT_EQ(json[u"report"].toString().toStdString(), expected) << c.what;
            // The text goes to a terminal: the same, with every control character but the line
            // feeds replaced.
            EXPECT_TRUE(wuge::readingAsText(reading).ends_with(
                "\n\n" + wuge::withoutControls(expected, wuge::LineFeeds::Keep)))
                << c.what;
        }
    }
}

} // namespace
