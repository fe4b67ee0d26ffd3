#include "suggestion_hint.h"

#include "reading/gbk_text.h"
#include "reading/lookup_query.h"
#include "reading/reading_hint.h"
#include "reading/user_text.h"

#include <utility>

namespace wuge {

std::string typedSuggestionProblem(std::string_view surname, std::string_view fixed,
                                   std::string_view excluded) {
    if (isBlank(surname)) {
        return "请填写姓。";
    }
    // The surname's own characters are judged with the data, in the reading's words.
    for (const auto& [label, text] :
         {std::pair{"辈分字", fixed}, std::pair{"不用的字", excluded}}) {
        if (const std::string character = firstCharacterWithoutGbk(text); !character.empty()) {
            return std::string(label) + "中的" + quotedText(character) +
                   "不在本程序的字库里，请换一个字。";
        }
    }
    const std::string character = trimmedUserText(fixed);
    if (!character.empty() && !isOneDoubleByteCharacter(character)) {
        return "辈分字须是一个汉字。";
    }
    return {};
}

std::string suggestionDataProblem(std::string_view surname, std::string_view fixed,
                                  LookupQuery& query, GridRules rules) {
    if (std::string problem = surnameHint(surname, query, rules); !problem.empty()) {
        return problem;
    }
    const std::string character = trimmedUserText(fixed);
    if (character.empty()) {
        return {};
    }
    return strokesOf(character, query).empty() ? "辈分字" + quotedText(character) + "不在参考数据中"
                                               : std::string();
}

std::string suggestionProblem(std::string_view surname, std::string_view fixed,
                              std::string_view excluded, LookupQuery& query, GridRules rules) {
    std::string problem = typedSuggestionProblem(surname, fixed, excluded);
    return problem.empty() ? suggestionDataProblem(surname, fixed, query, rules) : problem;
}

} // namespace wuge
