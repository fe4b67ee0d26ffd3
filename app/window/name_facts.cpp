#include "name_facts.h"

#include <algorithm>
#include <iterator>

namespace wuge {

namespace {

QString qtText(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

std::string plainText(const QString& text) {
    return text.toStdString();
}

} // namespace

NameDescription plainDescription(const NameFacts& facts) {
    NameDescription description;
    description.surname = plainText(facts.surname);
    description.givenName = plainText(facts.givenName);
    description.gender = plainText(facts.gender);
    description.pinyin = plainText(facts.pinyin);
    description.score = facts.score;
    description.grids = facts.grids;
    std::ranges::transform(facts.verdicts, description.verdicts.begin(), plainText);
    description.sancaiKey = plainText(facts.sancaiKey);
    description.sancaiVerdict = plainText(facts.sancaiVerdict);
    for (const NameFacts::Strokes& strokes : facts.strokes) {
        description.strokes.push_back(
            {plainText(strokes.characters), strokes.count, plainText(strokes.countedForm)});
    }
    std::ranges::transform(facts.meanings, std::back_inserter(description.meanings), plainText);
    if (const auto& source = facts.source) {
        description.source = ClassicLine{plainText(source->collection), plainText(source->title),
                                         plainText(source->author), plainText(source->line)};
    }
    return description;
}

NameFactsReader::NameFactsReader(LookupQuery& lookup, const NamePool& pool,
                                 const std::unordered_map<GbkString, GbkString>& countedForms,
                                 GridRules rules)
    : describer_(lookup, pool, countedForms, rules) {}

NameFacts NameFactsReader::describe(const QString& surname, const QString& givenName,
                                    const QString& gender) {
    const NameDescription description =
        describer_.describe(surname.toStdString(), givenName.toStdString(), gender.toStdString());
    NameFacts facts;
    facts.surname = surname;
    facts.givenName = givenName;
    facts.gender = gender;
    facts.pinyin = qtText(description.pinyin);
    facts.score = description.score;
    facts.grids = description.grids;
    for (std::size_t i = 0; i < facts.verdicts.size(); ++i) {
        facts.verdicts.at(i) = qtText(description.verdicts.at(i));
    }
    facts.sancaiKey = qtText(description.sancaiKey);
    facts.sancaiVerdict = qtText(description.sancaiVerdict);
    for (const NameDescription::Strokes& strokes : description.strokes) {
        facts.strokes.push_back(
            {qtText(strokes.characters), strokes.count, qtText(strokes.countedForm)});
    }
    for (const std::string& meaning : description.meanings) {
        facts.meanings.push_back(qtText(meaning));
    }
    if (const auto& source = description.source) {
        facts.source = ClassicSource{qtText(source->collection), qtText(source->title),
                                     qtText(source->author), qtText(source->line)};
    }
    return facts;
}

} // namespace wuge
