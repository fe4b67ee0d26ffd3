#pragma once

#include "reading/name_reading.h"

#include <QJsonObject>
#include <string>

namespace wuge {

// The captions, one a line (name, five grids, score), an empty line, then the report text as
// the window's text box shows it, with LF line ends. UTF-8.
std::string readingAsText(const TNameReading& reading);

// The reading as one JSON object: name, rules (those that formed the grids), grids, verdicts,
// scores, elements, sancai, score, report.
QJsonObject readingAsJson(const TNameReading& reading, GridRules rules);

// One tab-separated line: the name, the five verdicts and the score. UTF-8, no line end.
std::string readingAsBatchLine(const TNameReading& reading);

// A batch line that failed: its name and the message as the error box would show it.
QJsonObject failureAsJson(const GbkString& name, const GbkString& message);
std::string failureAsBatchLine(const GbkString& name, const GbkString& message);

// The message of a failure as the error box would show it, in UTF-8.
std::string shownMessage(const GbkString& message);

} // namespace wuge
