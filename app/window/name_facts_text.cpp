#include "name_facts_text.h"

#include "naming/name_fact_lines.h"

#include <algorithm>

namespace wuge {

namespace {

QString qtText(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

} // namespace

const QStringList& factLabels() {
    static const QStringList labels = [] {
        QStringList all;
        std::ranges::transform(descriptionLabels(), std::back_inserter(all), qtText);
        return all;
    }();
    return labels;
}

std::vector<FactLine> factLines(const NameDescription& name) {
    std::vector<FactLine> lines;
    for (const LabelledLine& line : descriptionLines(name)) {
        lines.push_back({qtText(line.label), qtText(line.value)});
    }
    return lines;
}

QString factValue(const std::vector<FactLine>& lines, const QString& label) {
    const auto found = std::ranges::find(lines, label, &FactLine::label);
    return found != lines.end() ? found->value : QString();
}

} // namespace wuge
