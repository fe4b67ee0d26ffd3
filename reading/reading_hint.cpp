#include "reading_hint.h"

#include "error.h"
#include "gbk_text.h"
#include "integer_conversion.h"
#include "lookup_query.h"
#include "user_text.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace wuge {

namespace {

// A reading counts the first two characters of a given name.
constexpr std::size_t kCountedGivenCharacters = 2;

// The keys that a reading looks a name up by: the whole name when it is a surname read whole,
// otherwise its first two characters (a reading ignores the rest).
std::vector<std::string> keysOf(std::string_view name, bool whole) {
    if (whole) {
        return {std::string(name)};
    }
    std::vector<std::string> characters = userCharacters(name);
    characters.resize(std::min(characters.size(), kCountedGivenCharacters));
    return characters;
}

// Whether each character of a name has a count of its own: a surname looked up whole that
// fails then is no known surname, though no character of it is unknown.
bool everyCharacterKnown(std::string_view name, LookupQuery& query) {
    std::vector<std::string> characters = userCharacters(name);
    if (characters.size() < 2) {
        return false;
    }
    // Each asked once: a pasted page repeats most of them.
    std::sort(characters.begin(), characters.end());
    characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
    return std::ranges::all_of(characters,
                               [&](const std::string& c) { return !strokesOf(c, query).empty(); });
}

// What is wrong with one name field; nothing when every key has a count.
std::optional<std::string> problemOf(std::string_view field, std::string_view name, bool whole,
                                     LookupQuery& query) {
    if (const std::string character = firstCharacterWithoutGbk(name); !character.empty()) {
        return std::string(field) + quotedText(name) + "中的" + quotedText(character) +
               "不在本程序的字库里，请换一个字。";
    }
    for (const std::string& key : keysOf(name, whole)) {
        const GbkString strokes = strokesOf(key, query);
        if (strokes.empty()) {
            return std::string(field) + quotedText(name) +
                   (whole && everyCharacterKnown(name, query)
                        ? "不是已知的姓，请检查是否写对（名字的字请写在名字一栏）。"
                        : "中有参考数据里没有的字，请换用常用汉字。");
        }
        try {
            toInteger(strokes);
        } catch (const Error&) {
            return "参考数据里" + quotedText(key) + "的笔画数有误，请换用完好的 wugeshu.dat。";
        }
    }
    return std::nullopt;
}

} // namespace

GbkString strokesOf(const std::string& key, LookupQuery& query) {
    query.findStrokes(utf8ToGbk(key));
    GbkString strokes = query.field("BH");
    query.close();
    return strokes;
}

std::string surnameHint(std::string_view surname, LookupQuery& query, GridRules rules) {
    try {
        return problemOf("姓", trimmedUserText(surname), rules == GridRules::Program, query)
            .value_or(std::string());
    } catch (const Error&) {
        return {};
    }
}

std::string failedReadingHint(std::string_view surname, std::string_view givenName,
                              LookupQuery& query, GridRules rules) {
    const std::string s = trimmedUserText(surname);
    const std::string g = trimmedUserText(givenName);
    if (s.empty() || g.empty()) {
        return s.empty() && g.empty() ? "请输入姓和名字。"
               : s.empty()            ? "请输入姓。"
                                      : "请输入名字。";
    }
    try {
        if (auto problem = problemOf("姓", s, rules == GridRules::Program, query)) {
            return *problem;
        }
        return problemOf("名", g, false, query).value_or(std::string());
    } catch (const Error&) {
        return {};
    }
}

} // namespace wuge
