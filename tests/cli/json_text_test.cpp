#include "reading/json_text.h"
#include "reading/utf8_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

// Batch lines in JSON must stay byte for byte what Qt's compact JSON was.

namespace {

std::string qtCompact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

TEST(JsonObjectText, StringsAreWrittenAsQtWritesThem) {
    const char* cases[] = {
        "",
        "李明 plain text",
        "quote \" backslash \\ slash /",
        "\b\f\n\r\t",
        "\x01\x1f\x7f",
        "markup <BR><b>x</b> & 'x'",
        "\xF0\x9F\x98\x80 beyond the BMP, \xE2\x80\xA8 line separator, \xEF\xBF\xBD replaced",
    };
    for (const char* text : cases) {
        std::string ours;
        wuge::JsonObjectText(ours).string("text", text).close();
        EXPECT_EQ(ours, qtCompact({{QStringLiteral("text"), QString::fromUtf8(text)}})) << text;
    }
}

// Escapes at every place in and around an eight-byte block, which the writer skips whole.
TEST(JsonObjectText, EscapesAtEveryPosition) {
    for (const char special : {'"', '\\', '\n', '\x1f'}) {
        for (std::size_t at = 0; at < 18; ++at) {
            std::string text = "0123456789abcdefgh\xE6\x98\x8E";
            text[at] = special;
            std::string ours;
            wuge::JsonObjectText(ours).string("t", text).close();
            EXPECT_EQ(ours, qtCompact({{QStringLiteral("t"), QString::fromUtf8(text)}})) << at;
        }
    }
}

TEST(JsonObjectText, NestedObjectsAndIntegersAsQtWritesThem) {
    std::string ours;
    wuge::JsonObjectText json(ours);
    json.object("a").integer("max", std::numeric_limits<std::int32_t>::max()).close();
    json.integer("b", std::numeric_limits<std::int32_t>::min());
    json.object("c").close();
    json.integer("d", 0);
    json.close();
    const QJsonObject qt{
        {QStringLiteral("a"),
         QJsonObject{{QStringLiteral("max"), std::numeric_limits<std::int32_t>::max()}}},
        {QStringLiteral("b"), std::numeric_limits<std::int32_t>::min()},
        {QStringLiteral("c"), QJsonObject{}},
        {QStringLiteral("d"), 0},
    };
    EXPECT_EQ(ours, qtCompact(qt));
}

// Suggestions carry arrays of texts read from the database, which need not be UTF-8: Qt replaced
// each bad byte with U+FFFD, and so must the writer's caller.
TEST(JsonObjectText, ArraysAndRepairedTextAsQtWritesThem) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"明亮"},
        {"a\xFF\x62", "\xE6\x9D", "\xED\xA0\x80x", "\xC0\x80", "\xF4\x90\x80\x80", "\xF0\x9F\x98x"},
    };
    for (const auto& texts : cases) {
        std::vector<std::string> repaired;
        QJsonArray qt;
        for (const std::string& text : texts) {
            repaired.push_back(wuge::withReplacementCharacters(text));
            qt.append(QString::fromStdString(text));
        }
        std::string ours;
        wuge::JsonObjectText(ours).strings("list", repaired).close();
        EXPECT_EQ(ours, qtCompact({{QStringLiteral("list"), qt}})) << texts.size();
    }
}

} // namespace
