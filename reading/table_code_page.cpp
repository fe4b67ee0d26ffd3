#include "code_page_pieces.h"
#include "utf8_text.h"

#include <cerrno>
#include <cstdint>
#include <iterator>
#include <vector>

namespace wuge {

struct CodePagePieces::State {
    CodePageDirection direction;
};

namespace {

constexpr unsigned char kEuroByte = 0x80;
constexpr char32_t kEuroSign = 0x20AC;

// Code page 936 in both directions, for the double-byte codes (the single bytes are ASCII and
// the euro sign). A zero entry means none.
struct GbkTable {
    std::vector<char16_t> codePointByCode = std::vector<char16_t>(0x10000);
    std::vector<std::uint16_t> codeByCodePoint = std::vector<std::uint16_t>(0x10000);
};

#include "gbk_table.inc"

// Code page 936 as the native build's C library decodes it, written out by wuge-gbk-table.
GbkTable buildTable() {
    constexpr unsigned kFirstTrail = 0x40;
    constexpr unsigned kTrails = 0xFE - kFirstTrail + 1;
    GbkTable table;
    std::uint16_t codePoint = 0;
    for (std::size_t i = 0; i < std::size(kGbkCodePointSteps); ++i) {
        codePoint = static_cast<std::uint16_t>(codePoint + kGbkCodePointSteps[i]);
        if (codePoint == 0) {
            continue;
        }
        const auto code =
            static_cast<unsigned>((0x81 + i / kTrails) << 8 | (kFirstTrail + i % kTrails));
        table.codePointByCode[code] = static_cast<char16_t>(codePoint);
        if (table.codeByCodePoint[codePoint] == 0) {
            table.codeByCodePoint[codePoint] = static_cast<std::uint16_t>(code);
        }
    }
    return table;
}

const GbkTable& gbkTable() {
    static const GbkTable table = buildTable();
    return table;
}

// The length that a UTF-8 lead byte announces, or 0 for a byte that leads nothing.
std::size_t announcedLength(unsigned char lead) {
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    return (lead & 0xF8) == 0xF0 ? 4 : 0;
}

// Tag characters, which glibc's iconv drops without a word.
bool isTagCharacter(char32_t codePoint) {
    return codePoint >= 0xE0000 && codePoint <= 0xE007F;
}

std::pair<std::size_t, int> encode(std::string_view in, std::string& out) {
    const GbkTable& table = gbkTable();
    std::size_t position = 0;
    while (position < in.size()) {
        const auto lead = static_cast<unsigned char>(in[position]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++position;
            continue;
        }
        const std::size_t announced = announcedLength(lead);
        if (announced == 0) {
            return {position, EILSEQ};
        }
        if (in.size() - position < announced) {
            return {position, EINVAL};
        }
        const auto [length, codePoint] = decodeUtf8(in, position);
        if (length == 0) {
            return {position, EILSEQ};
        }
        if (codePoint == kEuroSign) {
            out += static_cast<char>(kEuroByte);
        } else if (codePoint <= 0xFFFF && table.codeByCodePoint[codePoint] != 0) {
            const unsigned code = table.codeByCodePoint[codePoint];
            out += static_cast<char>(code >> 8);
            out += static_cast<char>(code & 0xFF);
        } else if (!isTagCharacter(codePoint)) {
            return {position, EILSEQ};
        }
        position += length;
    }
    return {position, 0};
}

std::pair<std::size_t, int> decode(std::string_view in, std::string& out) {
    const GbkTable& table = gbkTable();
    std::size_t position = 0;
    while (position < in.size()) {
        const auto lead = static_cast<unsigned char>(in[position]);
        if (lead < 0x80 || lead == kEuroByte) {
            appendUtf8(out, lead == kEuroByte ? kEuroSign : lead);
            ++position;
            continue;
        }
        if (lead == 0xFF) {
            return {position, EILSEQ};
        }
        if (position + 1 == in.size()) {
            return {position, EINVAL};
        }
        const unsigned code = unsigned{lead} << 8 | static_cast<unsigned char>(in[position + 1]);
        const char32_t codePoint = table.codePointByCode[code];
        if (codePoint == 0) {
            return {position, EILSEQ};
        }
        appendUtf8(out, codePoint);
        position += 2;
    }
    return {position, 0};
}

} // namespace

CodePagePieces::CodePagePieces(CodePageDirection direction)
    : state_(std::make_unique<State>(State{direction})) {
    gbkTable(); // built once, before the first conversion
}

CodePagePieces::~CodePagePieces() = default;

void CodePagePieces::reset() {}

std::pair<std::size_t, int> CodePagePieces::convert(std::string_view in, std::string& out) {
    return state_->direction == CodePageDirection::Utf8ToGbk ? encode(in, out) : decode(in, out);
}

} // namespace wuge
