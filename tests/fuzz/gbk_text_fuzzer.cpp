#include "reading/error.h"
#include "reading/gbk_text.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace wuge;

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool isControl(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

// Trimming leaves a piece of the text with no control byte at either end, and is idempotent.
void checkTrim(std::string_view text) {
    const GbkString trimmed = trimControls(text);
    require(text.find(trimmed) != std::string_view::npos);
    require(trimmed.empty() || (!isControl(trimmed.front()) && !isControl(trimmed.back())));
    require(trimControls(trimmed) == trimmed);
}

// GBK to UTF-8 with replacement always succeeds; valid GBK survives the way there and back
// unchanged, and anything else fails the strict form with Error.
void checkFromGbk(std::string_view bytes) {
    const std::string utf8 = gbkToUtf8(bytes);
    if (isValidGbk(bytes)) {
        require(utf8ToGbk(utf8) == bytes);
    } else {
        try {
            gbkToUtf8(bytes, Unconvertible::Fail);
            require(false);
        } catch (const Error&) {
        }
    }
}

// UTF-8 to GBK fails only with Error; what converts without replacement comes back unchanged,
// and the replacing form fails only on invalid UTF-8.
void checkFromUtf8(std::string_view bytes) {
    bool validUtf8 = true;
    try {
        const GbkString gbk = utf8ToGbk(bytes);
        require(isValidGbk(gbk));
        require(gbkToUtf8(gbk, Unconvertible::Fail) == bytes);
    } catch (const Error&) {
        try {
            utf8ToGbk(bytes, Unconvertible::Replace);
        } catch (const Error&) {
            validUtf8 = false;
        }
    }
    if (validUtf8) {
        require(isValidGbk(utf8ToGbk(bytes, Unconvertible::Replace)));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkTrim(bytes);
    checkFromGbk(bytes);
    checkFromUtf8(bytes);
    return 0;
}
