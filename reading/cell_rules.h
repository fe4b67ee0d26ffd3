#pragma once

#include "gbk_text.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace wuge {

class Error;

// What a value of the reference data must be before a reading or 起名 uses it, in one place so
// that both refuse the same file with the same message.

// A score: a whole number from 0 to 100; a stroke count: at least 1.
constexpr bool isScore(std::int32_t value) {
    return value >= 0 && value <= 100;
}
constexpr bool isStrokeCount(std::int32_t value) {
    return value >= 1;
}
bool isScoreText(const GbkString& text);

// A verdict: one to four Chinese characters, nothing else (大吉, 半吉, 吉中带凶).
bool isVerdictText(const GbkString& text);

// The failure of a cell whose text cannot be used (`problem`), naming the table, the row by its
// key and the column: one bad cell must not leave the user searching the whole file.
[[noreturn]] void throwUnreadableCell(std::string_view table, const GbkString& key,
                                      std::string_view column, const Error& problem);

// What is wrong with a score or a verdict that is not one, for throwUnreadableCell.
Error notAScore(const GbkString& text);
Error notAVerdict(const GbkString& text);

// A stroke count as the reading uses it: the text converted by toInteger (which raises its own
// error, also for the empty text of a missing row), then at least 1, else the failure names the
// stroke table's row by `key` and its column BH.
std::int32_t strokeCountOf(const GbkString& key, const GbkString& text);

// A score as the reading uses it: converted by toInteger, then 0 to 100, else the failure names
// `table`, the row by `key` and the column FS.
std::int32_t scoreOf(std::string_view table, std::string_view key, const GbkString& text);

// Refuses a verdict that is neither empty (a missing row, which the score's conversion reports)
// nor a verdict, naming `table`, the row by `key` and the column JX.
void requireVerdict(std::string_view table, std::string_view key, const GbkString& text);

// The longest text of the reference data a reading takes (bytes): far beyond any real
// interpretation (a few hundred bytes), and short enough that a crafted one cannot swell every
// reading and every line of a batch.
inline constexpr std::size_t kLongestCellText = std::size_t{64} * 1024;

// Refuses a text longer than kLongestCellText, naming `table`, the row by `key` and the column.
void requireUsualLength(std::string_view table, std::string_view key, std::string_view column,
                        const GbkString& text);

// A number as the key of its row in a message, written without allocating: a reading checks
// five rows and fails at none of them.
class NumberKey {
public:
    explicit NumberKey(std::int32_t number);
    std::string_view text() const { return {digits_, length_}; }

private:
    char digits_[12];
    std::size_t length_;
};

} // namespace wuge
