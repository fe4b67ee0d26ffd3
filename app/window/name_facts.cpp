#include "name_facts.h"

namespace wuge {

namespace {

QString qtText(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

} // namespace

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
    for (const std::string& element : description.elements) {
        facts.elements.push_back(qtText(element));
    }
    if (const auto& source = description.source) {
        facts.source = ClassicSource{qtText(source->collection), qtText(source->title),
                                     qtText(source->author), qtText(source->line)};
    }
    return facts;
}

} // namespace wuge
