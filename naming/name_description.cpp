#include "name_description.h"

#include "name_suggester.h"
#include "reading/integer_conversion.h"
#include "reading/lookup_query.h"
#include "reading/name_reading.h"
#include "reading/user_text.h"
#include "reading/utf8_text.h"

#include <algorithm>

namespace wuge {

namespace {

// A reading counts the first two characters of a given name.
constexpr std::size_t kCountedGivenCharacters = 2;

// The code point of one character in UTF-8.
char32_t codePointOf(const std::string& character) {
    return decodeUtf8(character, 0).second;
}

} // namespace

NameDescriber::NameDescriber(LookupQuery& lookup, const NamePool& pool,
                             const std::unordered_map<GbkString, GbkString>& countedForms,
                             GridRules rules)
    : lookup_(lookup), pool_(pool), countedForms_(countedForms), rules_(rules) {
    for (const PoolCharacter& character : pool.characters) {
        nameReadings_.emplace(character.character, character.pinyin);
    }
}

std::string NameDescriber::pinyinOf(const GbkString& surname,
                                    const std::vector<std::string>& given) const {
    // A character is read as names read it where the pool says, else by its first reading.
    const auto readingOf = [this](const GbkString& character, bool inName) -> std::string {
        if (const auto found = nameReadings_.find(character);
            inName && found != nameReadings_.end()) {
            return found->second;
        }
        const std::string* found = pool_.readings.find(character);
        return found != nullptr ? *found : "?";
    };
    std::vector<std::string> groups;
    if (const auto found = pool_.surnameReadings.find(surname);
        found != pool_.surnameReadings.end()) {
        groups.push_back(found->second);
    } else {
        for (const std::string& character : userCharacters(gbkToUtf8(surname))) {
            groups.push_back(readingOf(utf8ToGbk(character), false));
        }
    }
    for (const std::string& character : given) {
        groups.push_back(readingOf(utf8ToGbk(character), true));
    }
    std::string joined;
    for (const std::string& group : groups) {
        joined += (joined.empty() ? "" : " ") + withReplacementCharacters(group);
    }
    return joined;
}

std::int32_t NameDescriber::strokesOf(const GbkString& key) {
    lookup_.findStrokes(key);
    const GbkString strokes = lookup_.field("BH");
    lookup_.close();
    return toInteger(strokes);
}

NameDescription NameDescriber::describe(std::string_view surname, std::string_view givenName,
                                        std::string_view gender) {
    // Refused as a reading of typed names refuses them, surname first.
    const GbkString surnameGbk = typedNameToGbk(surname);
    const GbkString givenGbk = typedNameToGbk(givenName);
    const TNameReading reading = readName(surnameGbk, givenGbk, lookup_, rules_);

    NameDescription facts;
    facts.surname = surname;
    facts.givenName = givenName;
    facts.gender = gender;
    facts.score = reading.score;
    facts.grids = reading.grids;
    for (const Grid grid : kGridOrder) {
        facts.verdicts[gridIndex(grid)] = gbkToUtf8(reading.readings[gridIndex(grid)].JX);
    }
    facts.sancaiKey = gbkToUtf8(reading.sancaiKey);
    lookup_.findCombination(reading.sancaiKey);
    facts.sancaiVerdict = gbkToUtf8(lookup_.field("JX"));
    lookup_.close();

    // The strokes as the reading counted them: its keys are what it looked up, whatever else
    // the name holds (blanks, characters the conversion drops, a third character).
    std::vector<GbkString> keys = surnameKeys(surnameGbk, rules_);
    const std::vector<GbkString> givenKeys = givenNameKeys(givenGbk);
    keys.insert(keys.end(), givenKeys.begin(), givenKeys.end());
    for (const GbkString& key : keys) {
        const auto form = countedForms_.find(key);
        facts.strokes.push_back({gbkToUtf8(key), strokesOf(key),
                                 form != countedForms_.end() ? gbkToUtf8(form->second) : ""});
    }
    std::vector<std::string> given;
    given.reserve(givenKeys.size());
    for (const GbkString& key : givenKeys) {
        given.push_back(gbkToUtf8(key));
    }
    facts.pinyin = pinyinOf(trimControls(surnameGbk), given);
    for (const std::string& character : given) {
        const GbkString gbk = utf8ToGbk(character);
        const auto found = std::ranges::find(pool_.characters, gbk, &PoolCharacter::character);
        facts.meanings.push_back(found != pool_.characters.end()
                                     ? withReplacementCharacters(found->meaning)
                                     : std::string());
        facts.elements.push_back(found != pool_.characters.end() ? found->element : std::string());
    }
    if (given.size() == kCountedGivenCharacters) {
        const GenderChoice choice = gender == "男"   ? GenderChoice::Male
                                    : gender == "女" ? GenderChoice::Female
                                                     : GenderChoice::Any;
        if (const ClassicLine* line =
                classicSourceOf(pool_, codePointOf(given[0]), codePointOf(given[1]), choice)) {
            facts.source = *line;
        }
    }
    return facts;
}

} // namespace wuge
