#pragma once

#include "naming/name_description.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace wuge {

// A name's facts as labelled lines in Qt's text, the same in the detail pane, the comparison and
// the PDF.

struct FactLine {
    QString label;
    QString value;
};

// Every label a line may have, in the order shown.
const QStringList& factLabels();

// The lines of one name in factLabels() order; 性别, 寓意, 五行 and 出处 only where known.
std::vector<FactLine> factLines(const NameDescription& name);

// The value of one label, empty when the name has no such line.
QString factValue(const std::vector<FactLine>& lines, const QString& label);

} // namespace wuge
