#include "naming/pinyin_tone.h"

#include <gtest/gtest.h>

namespace {

TEST(PinyinTones, OneForEachSyllableFromTheMarks) {
    const struct {
        const char* pinyin;
        std::size_t syllables;
        std::vector<int> tones;
    } cases[] = {
        {"lǐ", 1, {3}},      {"wáng", 1, {2}},     {"gāng", 1, {1}},      {"lǜ", 1, {4}},
        {"de", 1, {0}},      {"", 1, {0}},         {"ōuyáng", 2, {1, 2}}, {"zhū gě", 2, {1, 3}},
        {"ÀI", 1, {4}},      {"ê\u0304", 1, {1}},  {"ń", 1, {2}},         {"lǐ", 2, {3, 0}},
        {"lǐ wáng", 1, {3}}, {"\xFF\xC3", 1, {0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wuge::pinyinTones(c.pinyin, c.syllables), c.tones) << c.pinyin;
    }
}

TEST(TonelessPinyin, MarksGoLettersStay) {
    const struct {
        const char* pinyin;
        const char* toneless;
    } cases[] = {
        {"lǐ", "li"},         {"ōuyáng", "ouyang"}, {"lǜ", "lü"}, {"NǙ", "nü"}, {"ê\u0304", "ê"},
        {"zhū gě", "zhu ge"}, {"ń", "n"},           {"de", "de"}, {"\xFF", ""}, {"Wáng", "wang"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wuge::tonelessPinyin(c.pinyin), c.toneless) << c.pinyin;
    }
}

TEST(PinyinFinal, WhatRhymes) {
    const struct {
        const char* syllable;
        const char* final;
    } cases[] = {
        {"hang", "ang"},  {"lang", "ang"}, {"xin", "in"},   {"qin", "in"}, {"yin", "in"},
        {"ying", "ing"},  {"you", "iu"},   {"liu", "iu"},   {"ju", "ü"},   {"yu", "ü"},
        {"lü", "ü"},      {"xuan", "üan"}, {"yuan", "üan"}, {"zi", "-i"},  {"shi", "-i"},
        {"li", "i"},      {"qi", "i"},     {"yi", "i"},     {"wei", "ui"}, {"gui", "ui"},
        {"zhang", "ang"}, {"an", "an"},    {"er", "er"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wuge::pinyinFinal(c.syllable), c.final) << c.syllable;
    }
}

} // namespace
