#include "character_readings.h"

namespace wuge {

void CharacterReadings::add(std::string_view utf8Character, std::string_view pinyin) {
    readings_.emplace(utf8Character, pinyin);
}

const std::string* CharacterReadings::find(std::string_view gbkCharacter) const {
    // Text that is no GBK has no reading, as no key of the file converts to it.
    const auto utf8 = gbkToUtf8IfValid(gbkCharacter);
    if (!utf8) {
        return nullptr;
    }
    const auto found = readings_.find(*utf8);
    return found != readings_.end() ? &found->second : nullptr;
}

} // namespace wuge
