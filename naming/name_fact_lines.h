#pragma once

#include "name_description.h"

#include <string>
#include <vector>

namespace wuge {

// A name's facts as labelled lines and as CSV, the same in the window's detail pane, comparison
// and exports and in the web page's. Texts are UTF-8.

struct LabelledLine {
    std::string label;
    std::string value;
};

// Every label a line may have, in the order shown.
const std::vector<std::string>& descriptionLabels();

// The lines of one name in descriptionLabels() order; 性别, 寓意 and 出处 only where known.
std::vector<LabelledLine> descriptionLines(const NameDescription& description);

// The source as one line: 《title》author（collection）：line.
std::string sourceText(const ClassicLine& source);

// The export's columns, and the whole file: a byte order mark, a header, a row a name, CR LF
// after each row, fields quoted where they hold a separator, a quotation mark or a line end.
const std::vector<std::string>& csvHeader();
std::string namesCsv(const std::vector<NameDescription>& names);

} // namespace wuge
