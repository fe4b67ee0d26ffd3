#pragma once

#include "name_facts.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace wuge {

// A name's facts as labelled lines, the same in the detail pane, the comparison and the PDF.

struct FactLine {
    QString label;
    QString value;
};

// Every label a line may have, in the order shown.
const QStringList& factLabels();

// The lines of one name in factLabels() order; 性别, 寓意, 五行 and 出处 only where known.
std::vector<FactLine> factLines(const NameFacts& facts);

// The value of one label, empty when the name has no such line.
QString factValue(const std::vector<FactLine>& lines, const QString& label);

// The source as one line: 《title》author（collection）：line.
QString sourceText(const ClassicSource& source);

} // namespace wuge
