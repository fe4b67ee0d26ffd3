#pragma once

#include "reading/grid_rules.h"

#include <QString>

namespace wuge {

class LookupQuery;

// The plain-words lines of reading/reading_hint.h and naming/suggestion_hint.h for the window's
// fields; the web page shows the same lines from the same code.

// Beneath a failed reading's message: what is wrong with the name as typed or with the data.
QString failedReadingHint(const QString& surname, const QString& givenName, LookupQuery& query,
                          GridRules rules);

// Why 起名 cannot use its fields as typed, before any data is asked; empty when it can.
QString typedSuggestionProblem(const QString& surname, const QString& fixed,
                               const QString& excluded);

// Why 起名 cannot use its fields with this data; throws Error when the data cannot be asked.
QString suggestionDataProblem(const QString& surname, const QString& fixed, LookupQuery& query,
                              GridRules rules);

} // namespace wuge
