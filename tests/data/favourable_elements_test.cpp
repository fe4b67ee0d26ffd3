// Names ranked for a birth chart's favourable elements, on the built reference data: the same
// names with the same scores, those carrying the elements earlier; and the characters' elements.
#include "built_suggestion_data.h"
#include "naming/name_suggester.h"
#include "reading/gbk_text.h"
#include "refdata/suggestion_data.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace wuge {
namespace {

class FavourableElements : public ::testing::Test {
protected:
    static void SetUpTestSuite() { data_ = &testing::builtSuggestionData(); }

    // Every name of the list with its score, and how many characters of the first `top` names
    // carry an element of `wanted`.
    struct Listed {
        std::map<std::string, std::int32_t> scores;
        int carryingInTop = 0;
    };
    static Listed list(const char* surname, const std::vector<std::string>& favourable,
                       const std::vector<std::string>& wanted, std::size_t top) {
        SuggestionRequest request;
        request.surname = utf8ToGbk(surname);
        request.favourableElements = favourable;
        const SuggestionList names = NameSuggester(data_->pool, data_->lookup).suggest(request);
        Listed listed;
        std::size_t row = 0;
        names.forEach(names.size(), [&](const Suggestion& s) {
            listed.scores.emplace(gbkToUtf8(s.fullName), s.score.score);
            const auto carrying = std::ranges::count_if(s.elements, [&](const std::string& e) {
                return std::ranges::count(wanted, e) != 0;
            });
            listed.carryingInTop += row++ < top ? static_cast<int>(carrying) : 0;
            return true;
        });
        return listed;
    }

    static inline SuggestionData* data_ = nullptr;
};

TEST_F(FavourableElements, PutTheNamesCarryingThemFirstWithoutLeavingAnyOut) {
    for (const char* surname : {"李", "王", "欧阳"}) {
        const std::vector<std::string> metalWater = {"金", "水"};
        const Listed plain = list(surname, {}, metalWater, 30);
        const Listed ranked = list(surname, metalWater, metalWater, 30);
        EXPECT_EQ(ranked.scores, plain.scores) << surname;
        // The groups of score and evidence still come first: the elements reorder within them.
        EXPECT_GT(ranked.carryingInTop, plain.carryingInTop) << surname;
    }
}

TEST_F(FavourableElements, CharactersCarryTheElementOfTheirRadicalOrMeaning) {
    const std::map<std::string, std::string> expected = {
        {"泽", "水"}, {"林", "木"}, {"炎", "火"}, {"坤", "土"}, {"鑫", "金"},
        {"琳", "金"}, {"明", "火"}, {"秋", "金"}, {"一", ""},
    };
    for (const auto& [character, element] : expected) {
        const GbkString gbk = utf8ToGbk(character);
        const auto found =
            std::ranges::find(data_->pool.characters, gbk, &PoolCharacter::character);
        ASSERT_NE(found, data_->pool.characters.end()) << character;
        EXPECT_EQ(found->element, element) << character;
    }
}

} // namespace
} // namespace wuge
