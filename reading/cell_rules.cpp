#include "cell_rules.h"

#include "error.h"
#include "integer_conversion.h"
#include "lookup_query.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <string>

namespace wuge {

namespace {

constexpr std::size_t kLongestVerdict = 4; // characters: 大吉, 半吉, 吉中带凶

// The table's own text in quotation marks, whatever bytes it holds.
GbkString quoted(const GbkString& text) {
    return utf8ToGbk("“") + utf8ToGbkForDisplay(gbkToUtf8(text)) + utf8ToGbk("”");
}

} // namespace

bool isScoreText(const GbkString& text) {
    try {
        return isScore(toInteger(text));
    } catch (const Error&) {
        return false;
    }
}

// A few Chinese characters, nothing else: a verdict is shown in brackets beside a grid.
bool isVerdictText(const GbkString& text) {
    // The verdicts of the built file first: a batch checks six a reading.
    static const std::array<GbkString, 5> kUsual{
        utf8ToGbk("大吉"), utf8ToGbk("吉"), utf8ToGbk("半吉"), utf8ToGbk("凶"), utf8ToGbk("大凶")};
    if (std::ranges::find(kUsual, text) != kUsual.end()) {
        return true;
    }
    if (text.size() % 2 != 0 || text.size() > 2 * kLongestVerdict || !isValidGbk(text)) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); i += 2) {
        if (static_cast<unsigned char>(text[i]) < 0x81) {
            return false;
        }
    }
    return !text.empty();
}

void throwUnreadableCell(std::string_view table, const GbkString& key, std::string_view column,
                         const Error& problem) {
    throw Error(utf8ToGbk("参考数据表 ") + std::string(table) + utf8ToGbk(" 中“") + key +
                utf8ToGbk("”一行的 ") + utf8ToGbkForDisplay(column) + utf8ToGbk(" 列：") +
                problem.what());
}

Error notAScore(const GbkString& text) {
    return Error(quoted(text) + utf8ToGbk("不是 0 到 100 的分数"));
}

Error notAVerdict(const GbkString& text) {
    return Error(quoted(text) + utf8ToGbk("不是吉凶的断语"));
}

std::int32_t strokeCountOf(const GbkString& key, const GbkString& text) {
    const std::int32_t strokes = toInteger(text);
    if (!isStrokeCount(strokes)) {
        throwUnreadableCell(kStrokeTableName, key, "BH",
                            Error(quoted(text) + utf8ToGbk("不是笔画数（至少是 1）")));
    }
    return strokes;
}

std::int32_t scoreOf(std::string_view table, std::string_view key, const GbkString& text) {
    const std::int32_t score = toInteger(text);
    if (!isScore(score)) {
        throwUnreadableCell(table, GbkString(key), "FS", notAScore(text));
    }
    return score;
}

void requireVerdict(std::string_view table, std::string_view key, const GbkString& text) {
    if (!text.empty() && !isVerdictText(text)) {
        throwUnreadableCell(table, GbkString(key), "JX", notAVerdict(text));
    }
}

void requireUsualLength(std::string_view table, std::string_view key, std::string_view column,
                        const GbkString& text) {
    if (text.size() > kLongestCellText) {
        throwUnreadableCell(table, GbkString(key), column,
                            Error(utf8ToGbk("长 " + std::to_string(text.size()) +
                                            " 字节，远超任何真实的文字，文件已损坏")));
    }
}

NumberKey::NumberKey(std::int32_t number) {
    const auto written = std::to_chars(std::begin(digits_), std::end(digits_), number);
    length_ = static_cast<std::size_t>(written.ptr - digits_);
}

} // namespace wuge
