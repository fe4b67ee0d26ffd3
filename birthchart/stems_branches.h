#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wuge {

// The five elements in the order of generation: 木 → 火 → 土 → 金 → 水 → 木.
enum class Element { wood, fire, earth, metal, water };
inline constexpr int kElementCount = 5;

std::string_view elementName(Element element); // 木 火 土 金 水
// The elements named in `text` (UTF-8, e.g. 木水), each once, in its order; nothing when it is
// empty or holds anything else, or an element twice.
std::optional<std::vector<std::string>> elementsNamedIn(std::string_view text);
Element generatedBy(Element element);  // the element that `element` gives rise to
Element controlledBy(Element element); // the element that `element` overcomes

// A heavenly stem 0 甲 … 9 癸 and an earthly branch 0 子 … 11 亥.
std::string_view stemName(int stem);
std::string_view branchName(int branch);
Element stemElement(int stem);
Element branchElement(int branch);

// A branch's hidden stems (藏干), the main one first, with their shares of the branch.
struct HiddenStem {
    int stem;
    double share;
};
struct HiddenStems {
    std::array<HiddenStem, 3> stems;
    int count;
};
const HiddenStems& hiddenStemsOf(int branch);

// A pillar: one of the sixty stem-branch pairs.
struct Pillar {
    int stem = 0;
    int branch = 0;

    friend bool operator==(const Pillar&, const Pillar&) = default;
};
// The pair at place `index` of the sixty-cycle (0 甲子 … 59 癸亥).
Pillar sexagenaryPillar(long long index);

} // namespace wuge
