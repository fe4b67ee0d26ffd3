// Prints how the text conversions treat every character and every short byte sequence, one
// line each, so that the output of the native build (glibc's iconv) and of the WebAssembly
// build (a table from the Emscripten C library's decoder) can be compared line for line.

#include "reading/error.h"
#include "reading/gbk_text.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

void printHex(std::string_view bytes) {
    for (const char byte : bytes) {
        std::printf("%02X", static_cast<unsigned char>(byte));
    }
}

// A line: what went in, and what came out or the message of the failure.
template <typename Convert>
void printConversion(const char* what, std::string_view in, const Convert& convert) {
    std::printf("%s ", what);
    printHex(in);
    std::printf(" ");
    try {
        printHex(convert(in));
    } catch (const wuge::Error& error) {
        std::printf("error ");
        printHex(error.what());
    }
    std::printf("\n");
}

std::string utf8Of(char32_t codePoint) {
    std::string text;
    const auto byte = [&](char32_t bits) { text += static_cast<char>(bits); };
    if (codePoint < 0x80) {
        byte(codePoint);
    } else if (codePoint < 0x800) {
        byte(0xC0 | codePoint >> 6);
        byte(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        byte(0xE0 | codePoint >> 12);
        byte(0x80 | (codePoint >> 6 & 0x3F));
        byte(0x80 | (codePoint & 0x3F));
    } else {
        byte(0xF0 | codePoint >> 18);
        byte(0x80 | (codePoint >> 12 & 0x3F));
        byte(0x80 | (codePoint >> 6 & 0x3F));
        byte(0x80 | (codePoint & 0x3F));
    }
    return text;
}

} // namespace

int main() {
    using namespace wuge;
    const auto strict = [](std::string_view in) { return utf8ToGbk(in); };
    const auto lenient = [](std::string_view in) { return utf8ToGbk(in, Unconvertible::Replace); };
    const auto display = [](std::string_view in) { return utf8ToGbkForDisplay(in); };
    const auto decode = [](std::string_view in) { return gbkToUtf8(in); };
    const auto decodeStrict = [](std::string_view in) {
        return gbkToUtf8(in, Unconvertible::Fail);
    };
    // Every character between letters, so that what it does to its neighbours shows too.
    for (char32_t codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
        if (codePoint < 0xD800 || codePoint > 0xDFFF) {
            printConversion("encode", "a" + utf8Of(codePoint) + "b", lenient);
        }
    }
    // Every sequence of one or two bytes, and of three from a set of telling bytes, both ways.
    constexpr unsigned char kTelling[] = {0x00, 0x30, 0x7F, 0x80, 0x81, 0x8F, 0x90, 0x9F,
                                          0xA0, 0xA1, 0xBF, 0xC0, 0xC2, 0xDF, 0xE0, 0xED,
                                          0xEF, 0xF0, 0xF4, 0xF5, 0xFE, 0xFF};
    for (unsigned first = 0; first < 256; ++first) {
        const std::string one(1, static_cast<char>(first));
        printConversion("display", one, display);
        printConversion("decode", one, decode);
        for (unsigned second = 0; second < 256; ++second) {
            const std::string two = one + static_cast<char>(second);
            printConversion("display", two, display);
            printConversion("decode", two, decode);
        }
    }
    for (const unsigned char first : kTelling) {
        for (const unsigned char second : kTelling) {
            for (const unsigned char third : kTelling) {
                const std::string three{static_cast<char>(first), static_cast<char>(second),
                                        static_cast<char>(third)};
                printConversion("display", three, display);
                printConversion("decode", three, decode);
            }
        }
    }
    // The messages.
    for (const std::string_view text :
         {std::string_view("李\xF0\x9F\x98\x80"), std::string_view("ab\xFFz"),
          std::string_view("\xE6\x9D")}) {
        printConversion("strict", text, strict);
    }
    for (const std::string_view text :
         {std::string_view("\xC0\xEE\x81"), std::string_view("a\xFF"), std::string_view("\x80")}) {
        printConversion("strict-decode", text, decodeStrict);
    }
    return 0;
}
