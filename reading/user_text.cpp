#include "user_text.h"

#include "error.h"
#include "gbk_text.h"
#include "utf8_text.h"

#include <algorithm>
#include <array>

namespace wuge {

GbkString typedNameToGbk(std::string_view text) {
    GbkString gbk = utf8ToGbk(text);
    // GBK's trailing bytes are all 0x40 or above, so a byte below 0x20 or DEL is a control
    // character; C1 controls have no GBK form and have failed above.
    const auto control = std::ranges::find_if(gbk, isControlCharacterByte);
    if (control != gbk.end()) {
        throw Error(utf8ToGbk("名字里有控制字符 " +
                              codePointName(static_cast<unsigned char>(*control)) +
                              "（制表符、换行符之类），无法使用"));
    }
    return gbk;
}

std::vector<std::string> userCharacters(std::string_view text) {
    const std::string valid = withReplacementCharacters(text);
    std::vector<std::string> characters;
    for (std::size_t at = 0; at < valid.size();) {
        const std::size_t length = std::max<std::size_t>(decodeUtf8(valid, at).first, 1);
        characters.push_back(valid.substr(at, length));
        at += length;
    }
    return characters;
}

void refuseNulAndCarriageReturn(std::string_view name) {
    if (name.find_first_of(std::string_view("\0\r", 2)) != std::string_view::npos) {
        throw Error(utf8ToGbk("名字里有空字符（NUL）或回车符"));
    }
}

std::string firstCharacterWithoutGbk(std::string_view text) {
    for (const std::string& character : userCharacters(text)) {
        // A character without a GBK form is replaced by '?'; '?' itself has one.
        if (character != "?" && utf8ToGbk(character, Unconvertible::Replace) == "?") {
            return character;
        }
    }
    return {};
}

bool isBlank(std::string_view text) {
    // The characters that QChar::isSpace() counts, so that the window and the page agree.
    static constexpr std::array<char32_t, 8> kSpaces{0x85,   0xA0,   0x1680, 0x2028,
                                                     0x2029, 0x202F, 0x205F, 0x3000};
    const std::string valid = withReplacementCharacters(text);
    for (std::size_t at = 0; at < valid.size();) {
        const auto [length, c] = decodeUtf8(valid, at);
        const bool space = (c >= 0x09 && c <= 0x0D) || c == 0x20 || (c >= 0x2000 && c <= 0x200A) ||
                           std::ranges::find(kSpaces, c) != kSpaces.end();
        if (length == 0 || !space) {
            return false;
        }
        at += length;
    }
    return true;
}

std::string trimmedUserText(std::string_view text) {
    return trimControls(withReplacementCharacters(text));
}

std::string shortenedText(std::string_view text) {
    const std::vector<std::string> characters = userCharacters(text);
    std::string shown;
    for (std::size_t i = 0; i < characters.size() && i < kQuotedCharacters; ++i) {
        shown += characters[i];
    }
    if (characters.size() > kQuotedCharacters) {
        shown += "…";
    }
    return shown;
}

std::string quotedText(std::string_view text) {
    return "“" + shortenedText(text) + "”";
}

} // namespace wuge
