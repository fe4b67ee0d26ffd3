// Which line a name is taken from for a gender: the describer and the suggestions must agree.
#include "naming/name_suggester.h"

#include <gtest/gtest.h>

namespace wuge {
namespace {

TEST(ClassicSourceOf, AReviewedNameGivesItsLineForItsGenderAlone) {
    NamePool pool;
    pool.classics = ClassicSources(
        {{"诗经", "甲", "", "德音不忘，清扬婉兮。"}, {"诗经", "乙", "", "德音孔昭。"}},
        [](char32_t) { return true; });
    // 德音 is reviewed for boys with the second line; 清扬 is reviewed for no one.
    pool.classicNames.push_back(
        {U'德', U'音', Tendency::Male, pool.classics.findInPoem(U'德', U'音', "诗经", "乙", "")});
    ASSERT_NE(pool.classicNames.back().line, nullptr);
    const struct {
        char32_t first;
        char32_t second;
        GenderChoice gender;
        const char* title; // nullptr: no line
    } cases[] = {
        {U'德', U'音', GenderChoice::Male, "乙"},      {U'德', U'音', GenderChoice::Any, "乙"},
        {U'德', U'音', GenderChoice::Female, nullptr}, {U'清', U'扬', GenderChoice::Female, "甲"},
        {U'扬', U'清', GenderChoice::Male, nullptr},
    };
    for (const auto& c : cases) {
        const ClassicLine* line = classicSourceOf(pool, c.first, c.second, c.gender);
        if (c.title == nullptr) {
            EXPECT_EQ(line, nullptr) << static_cast<int>(c.gender);
        } else {
            ASSERT_NE(line, nullptr) << static_cast<int>(c.gender);
            EXPECT_EQ(line->title, c.title);
        }
    }
}

} // namespace
} // namespace wuge
