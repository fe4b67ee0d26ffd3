#include "gbk_text.h"

#include "error.h"
#include "utf8_text.h"

#include <cerrno>
#include <cstdio>
#include <iconv.h>

namespace wuge {

namespace {

constexpr unsigned char kLastControlByte = 32;

bool isControlByte(char c) {
    return static_cast<unsigned char>(c) <= kLastControlByte;
}

// One iconv descriptor per direction and thread: opening one costs far more than a lookup.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        // iconv_open reports failure as (iconv_t)-1.
        if (handle_ == reinterpret_cast<iconv_t>(-1)) { // NOLINT(performance-no-int-to-ptr)
            throw Error(std::string("iconv cannot convert from ") + from + " to " + to);
        }
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts `in`; at each sequence it cannot convert it calls `onBad(position)`, which either
    // throws or returns the replacement to write and the number of input bytes to skip.
    template <typename OnBad> std::string convert(std::string_view in, OnBad onBad) {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        out.reserve(in.size() * 2 + 4);
        char buffer[256];
        // iconv's interface takes a non-const input pointer but never writes through it.
        char* inPtr = const_cast<char*>(in.data());
        std::size_t inLeft = in.size();
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t result = iconv(handle_, &inPtr, &inLeft, &outPtr, &outLeft);
            const int error = errno;
            out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
            if (result != static_cast<std::size_t>(-1) || error == E2BIG) {
                continue;
            }
            // EILSEQ (not convertible) or EINVAL (cut off at the end): both are bad input here.
            const auto position = static_cast<std::size_t>(inPtr - in.data());
            const auto [replacement, skip] = onBad(position);
            out += replacement;
            inPtr += skip;
            inLeft -= skip;
        }
        return out;
    }

private:
    iconv_t handle_;
};

Converter& utf8ToGbkConverter() {
    thread_local Converter converter("CP936", "UTF-8");
    return converter;
}

Converter& gbkToUtf8Converter() {
    thread_local Converter converter("UTF-8", "CP936");
    return converter;
}

std::string codePointName(char32_t codePoint) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
    return name;
}

// The system's own texts are written in UTF-8 in the sources; this turns them into GBK.
GbkString messageText(std::string_view utf8) {
    return utf8ToGbk(utf8, Unconvertible::Replace);
}

} // namespace

GbkString trimControls(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isControlByte(text[begin])) {
        ++begin;
    }
    while (end > begin && isControlByte(text[end - 1])) {
        --end;
    }
    return GbkString(text.substr(begin, end - begin));
}

GbkString utf8ToGbk(std::string_view utf8, Unconvertible policy) {
    return utf8ToGbkConverter().convert(utf8, [&](std::size_t position) {
        const auto [length, codePoint] = decodeUtf8(utf8, position);
        if (length == 0) {
            throw Error(messageText("文本不是有效的 UTF-8（第 " + std::to_string(position + 1) +
                                    " 字节）"));
        }
        if (policy == Unconvertible::Fail) {
            throw Error(
                messageText("字符 " + codePointName(codePoint) + " 没有 GBK 编码，无法使用"));
        }
        return std::pair<std::string, std::size_t>{"?", length};
    });
}

GbkString utf8ToGbkForDisplay(std::string_view bytes) {
    return utf8ToGbkConverter().convert(bytes, [&](std::size_t position) {
        const std::size_t length = decodeUtf8(bytes, position).first;
        return std::pair<std::string, std::size_t>{"?", length == 0 ? 1 : length};
    });
}

std::string gbkToUtf8(std::string_view gbk, Unconvertible policy) {
    return gbkToUtf8Converter().convert(gbk, [&](std::size_t position) {
        if (policy == Unconvertible::Fail) {
            throw Error(
                messageText("文本不是有效的 GBK（第 " + std::to_string(position + 1) + " 字节）"));
        }
        return std::pair<std::string, std::size_t>{"\xEF\xBF\xBD", 1};
    });
}

std::optional<std::string> gbkToUtf8IfValid(std::string_view gbk) {
    bool valid = true;
    std::string utf8 = gbkToUtf8Converter().convert(gbk, [&](std::size_t position) {
        valid = false;
        return std::pair<std::string, std::size_t>{"", gbk.size() - position}; // stop here
    });
    return valid ? std::optional<std::string>(std::move(utf8)) : std::nullopt;
}

bool isValidGbk(std::string_view gbk) {
    return gbkToUtf8IfValid(gbk).has_value();
}

} // namespace wuge
