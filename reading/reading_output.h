#pragma once

#include "name_reading.h"

#include <string>

namespace wuge {

// The captions, one a line (name, five grids, score), an empty line, then the report text as
// the window's text box shows it, with LF line ends. UTF-8.
std::string readingAsText(const TNameReading& reading);

// The reading as one compact JSON object, without a line end: name, rules (those that formed
// the grids), grids, verdicts, scores, elements, sancai, score, report.
std::string readingAsJson(const TNameReading& reading, GridRules rules);
// The same appended to `text`: a batch writes its lines one after another into one text.
void appendReadingAsJson(std::string& text, const TNameReading& reading, GridRules rules);

// Appends one tab-separated line: the name, the five verdicts and the score. UTF-8, no line end.
void appendReadingAsBatchLine(std::string& text, const TNameReading& reading);

// A batch line that failed: its name and the message as the error box would show it.
std::string failureAsJson(const GbkString& name, const GbkString& message);
std::string failureAsBatchLine(const GbkString& name, const GbkString& message);

// The message of a failure as the error box would show it, in UTF-8.
std::string shownMessage(const GbkString& message);

} // namespace wuge
