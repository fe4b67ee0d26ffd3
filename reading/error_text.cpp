#include "error_text.h"

#include "error.h"

#include <new>

namespace wuge {

namespace {

bool isLeadByte(unsigned char byte) {
    return byte >= 0x81 && byte <= 0xFE;
}

// The first byte of the last character: a double-byte character is compared by its lead byte.
unsigned char lastCharacterStart(const GbkString& text) {
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        start = i;
        const bool doubleByte =
            isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size();
        i += doubleByte ? 2 : 1;
    }
    return static_cast<unsigned char>(text[start]);
}

} // namespace

GbkString errorBoxText(const GbkString& message) {
    if (!message.empty() && lastCharacterStart(message) > '.') {
        return message + ".";
    }
    return message;
}

GbkString failureMessage(const std::exception& failure) {
    if (const auto* error = dynamic_cast<const Error*>(&failure)) {
        return error->what();
    }
    if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) {
        return utf8ToGbk("内存不足，无法完成");
    }
    return utf8ToGbkForDisplay(failure.what());
}

} // namespace wuge
