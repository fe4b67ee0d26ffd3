#include "utf8_text.h"

#include <cstdio>

namespace wuge {

std::pair<std::size_t, char32_t> decodeUtf8(std::string_view text, std::size_t position) {
    const auto lead = static_cast<unsigned char>(text[position]);
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        return {1, lead};
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, codePoint = lead & 0x1Fu, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0Fu, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07u, minimum = 0x10000;
    } else {
        return {0, 0};
    }
    if (position + length > text.size()) {
        return {0, 0};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[position + i]);
        if ((next & 0xC0) != 0x80) {
            return {0, 0};
        }
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < minimum || codePoint > 0x10FFFF || surrogate) {
        return {0, 0};
    }
    return {length, codePoint};
}

std::string withReplacementCharacters(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t position = 0; position < bytes.size();) {
        const std::size_t length = decodeUtf8(bytes, position).first;
        if (length == 0) {
            text += "\xEF\xBF\xBD";
            ++position;
        } else {
            text.append(bytes, position, length);
            position += length;
        }
    }
    return text;
}

std::string codePointName(char32_t codePoint) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
    return name;
}

bool isControlCharacter(char32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

std::string withoutControls(std::string_view text, LineFeeds lineFeeds) {
    constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string shown;
    std::size_t copied = 0; // bytes of `text` already in `shown`
    for (std::size_t position = 0; position < text.size();) {
        const auto [length, codePoint] = decodeUtf8(text, position);
        const bool keep = length != 0 && (!isControlCharacter(codePoint) ||
                                          (codePoint == '\n' && lineFeeds == LineFeeds::Keep));
        if (keep) {
            position += length;
            continue;
        }
        shown.append(text, copied, position - copied);
        shown += kReplacement;
        position += length != 0 ? length : 1;
        copied = position;
    }
    if (copied == 0) {
        return std::string(text);
    }
    shown.append(text, copied);
    return shown;
}

void appendUtf8(std::string& text, char32_t codePoint) {
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (codePoint < 0x80) {
        text += byte(codePoint);
    } else if (codePoint < 0x800) {
        text += byte(0xC0 | codePoint >> 6);
        text += byte(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        text += byte(0xE0 | codePoint >> 12);
        text += byte(0x80 | (codePoint >> 6 & 0x3F));
        text += byte(0x80 | (codePoint & 0x3F));
    } else {
        text += byte(0xF0 | codePoint >> 18);
        text += byte(0x80 | (codePoint >> 12 & 0x3F));
        text += byte(0x80 | (codePoint >> 6 & 0x3F));
        text += byte(0x80 | (codePoint & 0x3F));
    }
}

std::optional<std::array<char32_t, 2>> twoCharacters(std::string_view text) {
    const auto [firstLength, first] = decodeUtf8(text, 0);
    if (firstLength == 0 || firstLength >= text.size()) {
        return std::nullopt;
    }
    const auto [secondLength, second] = decodeUtf8(text, firstLength);
    if (secondLength == 0 || firstLength + secondLength != text.size()) {
        return std::nullopt;
    }
    return std::array{first, second};
}

} // namespace wuge
