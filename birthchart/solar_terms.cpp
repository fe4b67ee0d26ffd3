#include "solar_terms.h"

#include "solar_term_table.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace wuge {

namespace {

constexpr std::array<std::string_view, 24> kTermNames = {
    "小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至",
    "小暑", "大暑", "立秋", "处暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};

constexpr int kSpringStart = 2;

// Every term's minute since 1970 in China's standard time, rounded to the nearest minute as
// almanacs print it, computed once: a birth in that minute or later is born in the term.
const std::array<std::int64_t, kSolarTermCount>& termMinutes() {
    static const std::array<std::int64_t, kSolarTermCount> minutes = [] {
        std::array<std::int64_t, kSolarTermCount> all{};
        for (std::size_t i = 0; i < kSolarTermCount; ++i) {
            const SolarTermInstant& t = kSolarTerms[i];
            all[i] =
                minutesOf({t.year, t.month, t.day, t.hour, t.minute}) + (t.second >= 30 ? 1 : 0);
        }
        return all;
    }();
    return minutes;
}

SolarTerm termAt(std::size_t index) {
    return {kSolarTerms[index].term, civilMinuteOf(termMinutes()[index])};
}

std::size_t lastTermIndex(const CivilMinute& standardTime) {
    const auto& minutes = termMinutes();
    const auto after = std::upper_bound(minutes.begin(), minutes.end(), minutesOf(standardTime));
    if (after == minutes.begin() || after == minutes.end()) {
        throw std::out_of_range("a moment outside the table of solar terms");
    }
    return static_cast<std::size_t>(after - minutes.begin() - 1);
}

} // namespace

std::string_view solarTermName(int term) {
    return kTermNames[static_cast<std::size_t>(term)];
}

SolarTerm lastMonthTermAtOrBefore(const CivilMinute& standardTime) {
    std::size_t index = lastTermIndex(standardTime);
    if (kSolarTerms[index].term % 2 != 0) {
        --index;
    }
    return termAt(index);
}

SolarTerm lastSpringStartAtOrBefore(const CivilMinute& standardTime) {
    std::size_t index = lastTermIndex(standardTime);
    while (kSolarTerms[index].term != kSpringStart) {
        --index;
    }
    return termAt(index);
}

SolarTerm nextMonthTermAfter(const CivilMinute& standardTime) {
    std::size_t index = lastTermIndex(standardTime) + 1;
    if (kSolarTerms[index].term % 2 != 0) {
        ++index;
    }
    return termAt(index);
}

} // namespace wuge
