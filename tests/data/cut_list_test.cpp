// A list written out to a count (as wuge-cli --top does) holds the first names of the whole
// list, in its order, on the built reference data: the group a count ends in is ordered only as
// far as it is shown, and each group that fits is listed in one pass.
#include "built_suggestion_data.h"
#include "naming/name_suggester.h"
#include "reading/gbk_text.h"
#include "refdata/suggestion_data.h"

#include <gtest/gtest.h>

namespace wuge {
namespace {

TEST(CutList, HoldsTheFirstNamesOfTheWholeList) {
    SuggestionData& data = testing::builtSuggestionData();
    NameSuggester suggester(data.pool, data.lookup);
    const struct {
        const char* surname;
        GenderChoice gender;
        std::size_t length;
    } requests[] = {{"李", GenderChoice::Any, 2},
                    {"王", GenderChoice::Female, 2},
                    {"欧阳", GenderChoice::Male, 2},
                    {"张", GenderChoice::Any, 1}};
    for (const auto& asked : requests) {
        SuggestionRequest request;
        request.surname = utf8ToGbk(asked.surname);
        request.gender = asked.gender;
        request.length = asked.length;
        const SuggestionList whole = suggester.suggest(request);
        const std::size_t size = whole.size();
        for (const std::size_t count :
             {std::size_t{1}, std::size_t{20}, std::size_t{100}, std::size_t{401},
              std::size_t{1000}, std::size_t{2500}, size - 1, size, size + 1}) {
            const std::vector<Suggestion> cut = suggester.suggest(request).first(count);
            ASSERT_EQ(cut.size(), std::min(count, size)) << asked.surname << " " << count;
            for (std::size_t row = 0; row < cut.size(); ++row) {
                ASSERT_EQ(cut[row].fullName, whole.at(row).fullName)
                    << asked.surname << " " << count << " row " << row;
            }
        }
    }
}

} // namespace
} // namespace wuge
