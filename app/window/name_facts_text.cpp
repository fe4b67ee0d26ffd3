#include "name_facts_text.h"

#include "typed_text.h"

#include <algorithm>

namespace wuge {

using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList kGridLabels{u"天格"_s, u"人格"_s, u"地格"_s, u"外格"_s, u"总格"_s};

QString strokesText(const NameFacts& facts) {
    QStringList counts;
    for (const NameFacts::Strokes& strokes : facts.strokes) {
        QString count = u"%1 %2"_s.arg(strokes.characters).arg(strokes.count);
        if (!strokes.countedForm.isEmpty()) {
            count += u"（按%1计）"_s.arg(strokes.countedForm);
        }
        counts << count;
    }
    return counts.join(u"，"_s);
}

// Each known meaning after its character: 小：…；龙：…
QString meaningsText(const NameFacts& facts) {
    const QStringList given = charactersOf(facts.givenName);
    QStringList parts;
    for (std::size_t i = 0; i < facts.meanings.size(); ++i) {
        if (!facts.meanings[i].isEmpty()) {
            const QString character = given.value(static_cast<qsizetype>(i));
            parts << (character.isEmpty() ? facts.meanings[i]
                                          : character + u"："_s + facts.meanings[i]);
        }
    }
    return parts.join(u"；"_s);
}

// Each character with its element, ? where none is placed; empty when the data has none at all
// (an older file).
QString elementsText(const NameFacts& facts) {
    if (std::ranges::all_of(facts.elements, &QString::isEmpty)) {
        return {};
    }
    const QStringList given = charactersOf(facts.givenName);
    QStringList parts;
    for (std::size_t i = 0; i < facts.elements.size(); ++i) {
        parts << given.value(static_cast<qsizetype>(i)) + u"："_s +
                     (facts.elements[i].isEmpty() ? u"?"_s : facts.elements[i]);
    }
    return parts.join(u"；"_s);
}

} // namespace

const QStringList& factLabels() {
    static const QStringList labels =
        QStringList{u"姓名"_s, u"拼音"_s, u"性别"_s, u"得分"_s} + kGridLabels +
        QStringList{u"三才"_s, u"笔画"_s, u"寓意"_s, u"五行"_s, u"出处"_s};
    return labels;
}

QString sourceText(const ClassicSource& source) {
    return u"《%1》%2（%3）：%4"_s.arg(source.title, source.author, source.collection, source.line);
}

std::vector<FactLine> factLines(const NameFacts& facts) {
    std::vector<FactLine> lines{{u"姓名"_s, facts.fullName()}, {u"拼音"_s, facts.pinyin}};
    if (!facts.gender.isEmpty()) {
        lines.push_back({u"性别"_s, facts.gender});
    }
    lines.push_back({u"得分"_s, QString::number(facts.score)});
    for (const Grid grid : kGridOrder) {
        const auto i = gridIndex(grid);
        lines.push_back({kGridLabels[static_cast<qsizetype>(i)],
                         u"%1　%2"_s.arg(facts.grids[grid]).arg(facts.verdicts[i])});
    }
    lines.push_back({u"三才"_s, u"%1　%2"_s.arg(facts.sancaiKey, facts.sancaiVerdict)});
    lines.push_back({u"笔画"_s, strokesText(facts)});
    if (const QString meanings = meaningsText(facts); !meanings.isEmpty()) {
        lines.push_back({u"寓意"_s, meanings});
    }
    // Not a column of the CSV, which keeps the columns the page shares.
    if (const QString elements = elementsText(facts); !elements.isEmpty()) {
        lines.push_back({u"五行"_s, elements});
    }
    if (facts.source) {
        lines.push_back({u"出处"_s, sourceText(*facts.source)});
    }
    return lines;
}

QString factValue(const std::vector<FactLine>& lines, const QString& label) {
    const auto found = std::ranges::find(lines, label, &FactLine::label);
    return found != lines.end() ? found->value : QString();
}

} // namespace wuge
