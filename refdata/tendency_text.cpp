#include "tendency_text.h"

namespace wuge {

std::optional<Tendency> tendencyOf(std::string_view utf8) {
    if (utf8 == "男") {
        return Tendency::Male;
    }
    if (utf8 == "女") {
        return Tendency::Female;
    }
    if (utf8 == "中") {
        return Tendency::Neutral;
    }
    return std::nullopt;
}

} // namespace wuge
