#pragma once

#include "five_grids.h"
#include "gbk_text.h"
#include "name_reading.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace wuge {

// Every text a reading shows, in GBK.

// The name panel's caption: the full name exactly as typed.
GbkString nameCaption(const GbkString& fullName);

// A grid panel's caption, e.g. "天格：(吉)"; an empty verdict gives "天格：()".
GbkString gridCaption(Grid grid, const GbkString& verdict);

// The score panel's caption, e.g. "得分：(7)".
GbkString scoreCaption(std::int32_t score);

// The 19 lines of the report: for each grid a heading, an empty line, the interpretation and,
// except after the last grid, another empty line.
std::vector<GbkString> reportLines(const GbkString& fullName, const FiveReadings& readings);

// The same 19 lines, each given as the full name it starts with (heading lines only, else
// empty) and the rest of the line, without copying the interpretations. A heading's rest
// starts with a Chinese character, so no "<BR>", CR or LF is ever made of bytes on both sides.
void forEachReportLine(
    const GbkString& fullName, const FiveReadings& readings,
    const std::function<void(std::string_view name, std::string_view rest)>& line);

// The lines of one grid's part of the report: the heading's rest (it follows the full name),
// an empty line, the interpretation and, except for the last grid, another empty line.
void forEachGridReportLine(Grid grid, const TNumberReading& reading,
                           const std::function<void(std::string_view rest)>& line);

// The text box's text: each line followed by CR LF, then every "<BR>" replaced by LF. Only ASCII
// bytes are looked for, so UTF-8 lines give the UTF-8 of the same text.
GbkString reportText(const std::vector<GbkString>& lines);

// Every "<BR>" of a text replaced by LF, left to right, never looking again at what it made.
std::string withBreaks(std::string_view text);

} // namespace wuge
