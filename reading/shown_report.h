#pragma once

#include "name_reading.h"

#include <optional>
#include <string>
#include <string_view>

namespace wuge {

// How a report is written: as the text box shows it, or escaped inside a JSON string.
enum class ShownForm { Plain, Json };

// A piece of a report, already in UTF-8, as the text box shows it: each "<BR>" a line break and
// each CR LF one LF. A report is made of pieces shown apart: no marker and no CR LF crosses from
// one piece to the next, since every line ends with its own CR LF and a heading's rest starts
// with a Chinese character.
std::string shownPiece(std::string_view utf8, ShownForm form);

// A report line (GBK) with its line end, shown; made once per text and kept, within bounds: the
// heading rests, the interpretations and the empty line come back reading after reading.
const std::string& shownReportLine(std::string_view gbk, ShownForm form);

// Appends the report as the window's text box shows it, in UTF-8. `utf8Name` is the full name
// in UTF-8, or nothing when it is not whole GBK characters. A heading's name is converted apart
// from the rest when it is whole characters, which gives the same bytes as converting the whole
// line; otherwise the line is converted whole, as its last byte may pair with the next.
void appendShownReport(std::string& report, const TNameReading& reading,
                       const std::optional<std::string>& utf8Name, ShownForm form);

} // namespace wuge
