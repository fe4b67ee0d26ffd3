#include "stems_branches.h"

#include <algorithm>

namespace wuge {

namespace {

constexpr std::array<std::string_view, kElementCount> kElementNames = {"木", "火", "土", "金",
                                                                       "水"};
constexpr std::array<std::string_view, 10> kStemNames = {"甲", "乙", "丙", "丁", "戊",
                                                         "己", "庚", "辛", "壬", "癸"};
constexpr std::array<std::string_view, 12> kBranchNames = {"子", "丑", "寅", "卯", "辰", "巳",
                                                           "午", "未", "申", "酉", "戌", "亥"};
constexpr std::array<Element, 12> kBranchElements = {
    Element::water, Element::earth, Element::wood,  Element::wood,  Element::earth, Element::fire,
    Element::fire,  Element::earth, Element::metal, Element::metal, Element::earth, Element::water};

// Stem indices: 甲0 乙1 丙2 丁3 戊4 己5 庚6 辛7 壬8 癸9. The main qi takes 60 % of a branch with
// three stems, the middle 30 % and the residual 10 %; with two, 70 % and 30 %.
constexpr std::array<HiddenStems, 12> kHiddenStems = {{
    {{{{9, 1.0}}}, 1},                     // 子: 癸
    {{{{5, 0.6}, {9, 0.3}, {7, 0.1}}}, 3}, // 丑: 己 癸 辛
    {{{{0, 0.6}, {2, 0.3}, {4, 0.1}}}, 3}, // 寅: 甲 丙 戊
    {{{{1, 1.0}}}, 1},                     // 卯: 乙
    {{{{4, 0.6}, {1, 0.3}, {9, 0.1}}}, 3}, // 辰: 戊 乙 癸
    {{{{2, 0.6}, {4, 0.3}, {6, 0.1}}}, 3}, // 巳: 丙 戊 庚
    {{{{3, 0.7}, {5, 0.3}}}, 2},           // 午: 丁 己
    {{{{5, 0.6}, {3, 0.3}, {1, 0.1}}}, 3}, // 未: 己 丁 乙
    {{{{6, 0.6}, {8, 0.3}, {4, 0.1}}}, 3}, // 申: 庚 壬 戊
    {{{{7, 1.0}}}, 1},                     // 酉: 辛
    {{{{4, 0.6}, {7, 0.3}, {3, 0.1}}}, 3}, // 戌: 戊 辛 丁
    {{{{8, 0.7}, {0, 0.3}}}, 2},           // 亥: 壬 甲
}};

} // namespace

std::string_view elementName(Element element) {
    return kElementNames[static_cast<std::size_t>(element)];
}

std::optional<std::vector<std::string>> elementsNamedIn(std::string_view text) {
    std::vector<std::string> elements;
    for (std::size_t at = 0; at < text.size();) {
        const auto found =
            std::find_if(kElementNames.begin(), kElementNames.end(), [&](std::string_view element) {
                return text.substr(at).starts_with(element);
            });
        if (found == kElementNames.end() ||
            std::find(elements.begin(), elements.end(), *found) != elements.end()) {
            return std::nullopt;
        }
        elements.emplace_back(*found);
        at += found->size();
    }
    if (elements.empty()) {
        return std::nullopt;
    }
    return elements;
}

Element generatedBy(Element element) {
    return static_cast<Element>((static_cast<int>(element) + 1) % kElementCount);
}

Element controlledBy(Element element) {
    return static_cast<Element>((static_cast<int>(element) + 2) % kElementCount);
}

std::string_view stemName(int stem) {
    return kStemNames[static_cast<std::size_t>(stem)];
}

std::string_view branchName(int branch) {
    return kBranchNames[static_cast<std::size_t>(branch)];
}

Element stemElement(int stem) {
    return static_cast<Element>(stem / 2);
}

Element branchElement(int branch) {
    return kBranchElements[static_cast<std::size_t>(branch)];
}

const HiddenStems& hiddenStemsOf(int branch) {
    return kHiddenStems[static_cast<std::size_t>(branch)];
}

Pillar sexagenaryPillar(long long index) {
    const long long place = ((index % 60) + 60) % 60;
    return {static_cast<int>(place % 10), static_cast<int>(place % 12)};
}

} // namespace wuge
