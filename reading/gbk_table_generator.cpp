// wuge-gbk-table OUTPUT: writes code page 936's double-byte codes, as the C library's GBK
// decoder gives them, as C++ source for the WebAssembly build. Emscripten's C library cannot
// encode to GBK, and its decoder comes with the tables of every East Asian code page; the web
// build takes this one table instead (table_code_page.cpp), a tenth of the size, and its
// conversions stay those of the native build.

#include "reading/utf8_text.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iconv.h>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool isPrivateUse(char32_t codePoint) {
    return codePoint >= 0xE000 && codePoint <= 0xF8FF;
}

// Double-byte codes that GB 18030 gave characters and code page 936 leaves empty: the euro
// sign, a pinyin letter, the ideographic description characters and the CJK radicals near the
// end. The C library decodes GBK as GB 18030 does.
bool addedByGb18030(unsigned code) {
    return code == 0xA2E3 || code == 0xA8BF || (code >= 0xA989 && code <= 0xA995) ||
           (code >= 0xFE50 && code <= 0xFE9F);
}

// The code point of each code from lead 0x81 to 0xFE and trail 0x40 to 0xFE, 0 where code
// page 936 has none: no user-defined (private use) codes and none of GB 18030's additions.
std::vector<std::uint16_t> codePoints() {
    iconv_t decoder = iconv_open("UTF-8", "GBK");
    // iconv_open reports failure as (iconv_t)-1.
    if (decoder == reinterpret_cast<iconv_t>(-1)) { // NOLINT(performance-no-int-to-ptr)
        throw std::runtime_error("iconv cannot convert from GBK to UTF-8");
    }
    std::vector<std::uint16_t> table;
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            const unsigned code = lead << 8 | trail;
            char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            char out[8];
            char* inPtr = in;
            char* outPtr = out;
            std::size_t inLeft = sizeof in;
            std::size_t outLeft = sizeof out;
            iconv(decoder, nullptr, nullptr, nullptr, nullptr);
            std::uint16_t found = 0;
            if (iconv(decoder, &inPtr, &inLeft, &outPtr, &outLeft) == 0 && inLeft == 0) {
                const std::string_view utf8(out, sizeof out - outLeft);
                const auto [length, codePoint] = wuge::decodeUtf8(utf8, 0);
                if (length == utf8.size() && codePoint <= 0xFFFF && !isPrivateUse(codePoint) &&
                    !addedByGb18030(code)) {
                    found = static_cast<std::uint16_t>(codePoint);
                }
            }
            table.push_back(found);
        }
    }
    iconv_close(decoder);
    return table;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: wuge-gbk-table OUTPUT\n";
        return 2;
    }
    try {
        const std::vector<std::uint16_t> table = codePoints();
        std::string source =
            "// Written by wuge-gbk-table (reading/gbk_table_generator.cpp): do not edit.\n"
            "// Code page 936 from lead byte 0x81 and trail byte 0x40, 191 trails a lead: each\n"
            "// code's code point as its step from the one before (modulo 2^16), 0 for none.\n"
            "constexpr std::uint16_t kGbkCodePointSteps[] = {\n";
        std::uint16_t previous = 0;
        for (std::size_t i = 0; i < table.size(); ++i) {
            const auto step = static_cast<std::uint16_t>(table[i] - previous);
            previous = table[i];
            source += std::to_string(step);
            source += i % 16 == 15 ? ",\n" : ",";
        }
        source += "};\n";
        const std::string partial = std::string(argv[1]) + ".partial";
        std::ofstream file(partial, std::ios::binary);
        file << source;
        file.close();
        if (!file || std::rename(partial.c_str(), argv[1]) != 0) {
            std::cerr << "wuge-gbk-table: cannot write " << argv[1] << '\n';
            return 1;
        }
    } catch (const std::exception& error) {
        std::cerr << "wuge-gbk-table: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
