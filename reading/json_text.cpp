#include "json_text.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace wuge {

namespace {

// The escape of one ASCII character, or nothing when it stands for itself.
std::string_view escapeOf(unsigned char c, char (&buffer)[7]) {
    switch (c) {
    case '"':
        return "\\\"";
    case '\\':
        return "\\\\";
    case '\b':
        return "\\b";
    case '\f':
        return "\\f";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    default:
        break;
    }
    if (c >= 0x20) {
        return {};
    }
    constexpr std::string_view kHexDigits = "0123456789abcdef";
    buffer[0] = '\\';
    buffer[1] = 'u';
    buffer[2] = '0';
    buffer[3] = '0';
    buffer[4] = kHexDigits[c >> 4];
    buffer[5] = kHexDigits[c & 0xF];
    return {buffer, 6};
}

// The bytes that need an escape: '"', '\\' and the control characters.
constexpr std::array<bool, 256> kEscaped = [] {
    std::array<bool, 256> escaped{};
    for (std::size_t c = 0; c < 0x20; ++c) {
        escaped[c] = true;
    }
    escaped['"'] = true;
    escaped['\\'] = true;
    return escaped;
}();

// Whether any of the eight bytes of `word` needs an escape, tested on all eight at once.
bool anyEscaped(std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    const auto anyZero = [](std::uint64_t bytes) { return (bytes - kOnes) & ~bytes & kHighBits; };
    const std::uint64_t anyBelowBlank = (word - kOnes * 0x20) & ~word & kHighBits;
    return (anyBelowBlank | anyZero(word ^ (kOnes * '"')) | anyZero(word ^ (kOnes * '\\'))) != 0;
}

} // namespace

void appendJsonEscaped(std::string& out, std::string_view utf8) {
    // Runs of characters that stand for themselves are copied whole; most of a text is skipped
    // eight bytes at a time.
    const char* run = utf8.data();
    const char* const end = run + utf8.size();
    char buffer[7];
    const char* next = run;
    for (; next != end; ++next) {
        while (end - next >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, next, sizeof word);
            if (anyEscaped(word)) {
                break;
            }
            next += 8;
        }
        if (next == end) {
            break;
        }
        const auto c = static_cast<unsigned char>(*next);
        if (!kEscaped[c]) {
            continue;
        }
        out.append(run, next);
        out += escapeOf(c, buffer);
        run = next + 1;
    }
    out.append(run, end);
}

namespace {

void appendString(std::string& out, std::string_view utf8) {
    out += '"';
    appendJsonEscaped(out, utf8);
    out += '"';
}

} // namespace

std::string jsonEscaped(std::string_view utf8) {
    std::string escaped;
    appendJsonEscaped(escaped, utf8);
    return escaped;
}

JsonObjectText::JsonObjectText(std::string& out) : out_(out) {
    out_ += '{';
}

void JsonObjectText::key(std::string_view name) {
    out_ += empty_ ? std::string_view("\"") : std::string_view(",\"");
    empty_ = false;
    out_ += name;
    out_ += "\":";
}

JsonObjectText& JsonObjectText::string(std::string_view key, std::string_view utf8) {
    this->key(key);
    appendString(out_, utf8);
    return *this;
}

JsonObjectText& JsonObjectText::integer(std::string_view key, std::int64_t value) {
    this->key(key);
    char digits[24];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), value);
    out_.append(std::begin(digits), written.ptr);
    return *this;
}

JsonObjectText& JsonObjectText::strings(std::string_view key,
                                        const std::vector<std::string>& utf8) {
    this->key(key);
    out_ += '[';
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (i != 0) {
            out_ += ',';
        }
        appendString(out_, utf8[i]);
    }
    out_ += ']';
    return *this;
}

JsonObjectText& JsonObjectText::value(std::string_view key, std::string_view json) {
    this->key(key);
    out_ += json;
    return *this;
}

JsonObjectText& JsonObjectText::values(std::string_view key, const std::vector<std::string>& json) {
    this->key(key);
    out_ += '[';
    for (std::size_t i = 0; i < json.size(); ++i) {
        out_ += i == 0 ? "" : ",";
        out_ += json[i];
    }
    out_ += ']';
    return *this;
}

JsonObjectText JsonObjectText::object(std::string_view key) {
    this->key(key);
    return JsonObjectText(out_);
}

void JsonObjectText::close() {
    out_ += '}';
}

} // namespace wuge
