#include "character_readings.h"

#include "reading/utf8_text.h"

namespace wuge {

namespace {

constexpr char32_t kPlaneSize = 0x10000;

} // namespace

void CharacterReadings::add(std::string_view pinyin, std::string_view utf8Characters) {
    readings_.emplace_back(pinyin);
    const auto entry = static_cast<std::uint32_t>(readings_.size());
    for (std::size_t at = 0; at < utf8Characters.size();) {
        const auto [length, codePoint] = decodeUtf8(utf8Characters, at);
        if (length == 0) {
            return;
        }
        at += length;
        if (codePoint >= kPlaneSize) {
            continue; // no GBK character asks for it
        }
        if (readingOf_.empty()) {
            readingOf_.resize(kPlaneSize, 0);
        }
        if (readingOf_[codePoint] == 0) {
            readingOf_[codePoint] = entry;
        }
    }
}

const std::string* CharacterReadings::find(std::string_view gbkCharacter) const {
    // Text that is no GBK has no reading, as no character of the file converts to it.
    const auto utf8 = gbkToUtf8IfValid(gbkCharacter);
    if (!utf8 || utf8->empty()) {
        return nullptr;
    }
    const auto [length, codePoint] = decodeUtf8(*utf8, 0);
    if (length != utf8->size()) {
        return nullptr; // more than one character, or none
    }
    if (codePoint >= readingOf_.size() || readingOf_[codePoint] == 0) {
        return nullptr;
    }
    return &readings_[readingOf_[codePoint] - 1];
}

} // namespace wuge
