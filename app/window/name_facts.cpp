#include "name_facts.h"

#include "app/common/qt_text.h"
#include "reading/integer_conversion.h"
#include "reading/lookup_query.h"
#include "reading/name_reading.h"
#include "typed_text.h"

#include <algorithm>

namespace wuge {

using namespace Qt::Literals::StringLiterals;

namespace {

// A reading counts the first two characters of a given name.
constexpr qsizetype kCountedGivenCharacters = 2;

} // namespace

NameDescriber::NameDescriber(LookupQuery& lookup, const NamePool& pool,
                             const std::unordered_map<GbkString, GbkString>& countedForms,
                             GridRules rules)
    : lookup_(lookup), pool_(pool), countedForms_(countedForms), rules_(rules) {
    for (const PoolCharacter& character : pool.characters) {
        nameReadings_.emplace(character.character, character.pinyin);
    }
}

QString NameDescriber::pinyinOf(const GbkString& surname,
                                const QStringList& givenCharacters) const {
    // A character is read as names read it where the pool says, else by its first reading.
    const auto readingOf = [this](const GbkString& character, bool inName) -> std::string {
        if (const auto found = nameReadings_.find(character);
            inName && found != nameReadings_.end()) {
            return found->second;
        }
        const auto found = pool_.readings.find(character);
        return found != pool_.readings.end() ? found->second : "?";
    };
    QStringList groups;
    if (const auto found = pool_.surnameReadings.find(surname);
        found != pool_.surnameReadings.end()) {
        groups << QString::fromStdString(found->second);
    } else {
        for (const QString& character : charactersOf(fromGbk(surname))) {
            groups << QString::fromStdString(readingOf(toGbk(character), false));
        }
    }
    for (const QString& character : givenCharacters) {
        groups << QString::fromStdString(readingOf(toGbk(character), true));
    }
    return groups.join(u' ');
}

std::int32_t NameDescriber::strokesOf(const QString& key) {
    lookup_.findStrokes(toGbk(key));
    const GbkString strokes = lookup_.field("BH");
    lookup_.close();
    return toInteger(strokes);
}

NameFacts NameDescriber::describe(const QString& surname, const QString& givenName,
                                  const QString& gender) {
    const GbkString surnameGbk = toGbk(surname);
    const TNameReading reading = readName(surnameGbk, toGbk(givenName), lookup_, rules_);

    NameFacts facts;
    facts.surname = surname;
    facts.givenName = givenName;
    facts.gender = gender;
    facts.score = reading.score;
    facts.grids = reading.grids;
    for (const Grid grid : kGridOrder) {
        facts.verdicts[gridIndex(grid)] = fromGbk(reading.readings[gridIndex(grid)].JX);
    }
    facts.sancaiKey = fromGbk(reading.sancaiKey);
    lookup_.findCombination(reading.sancaiKey);
    facts.sancaiVerdict = fromGbk(lookup_.field("JX"));
    lookup_.close();

    const QStringList given = charactersOf(givenName).mid(0, kCountedGivenCharacters);
    QStringList keys = rules_ == GridRules::Program ? QStringList{surname} : charactersOf(surname);
    keys << given;
    for (const QString& key : keys) {
        const auto form = countedForms_.find(toGbk(key));
        facts.strokes.push_back(
            {key, strokesOf(key), form != countedForms_.end() ? fromGbk(form->second) : QString()});
    }
    facts.pinyin = pinyinOf(surnameGbk, given);
    for (const QString& character : given) {
        const GbkString gbk = toGbk(character);
        const auto found = std::ranges::find(pool_.characters, gbk, &PoolCharacter::character);
        facts.meanings.push_back(
            found != pool_.characters.end() ? QString::fromStdString(found->meaning) : QString());
    }
    if (given.size() == 2) {
        const ClassicLine* line =
            pool_.classics.find(given[0].toUcs4().value(0), given[1].toUcs4().value(0));
        if (line) {
            facts.source = ClassicSource{
                QString::fromStdString(line->collection), QString::fromStdString(line->title),
                QString::fromStdString(line->author), QString::fromStdString(line->line)};
        }
    }
    return facts;
}

} // namespace wuge
