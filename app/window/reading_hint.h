#pragma once

#include "reading/grid_rules.h"

#include <QString>

namespace wuge {

class LookupQuery;

// The plain line that the error box shows beneath a failed reading's message, which quotes the
// engine or a number conversion and tells a user nothing: what is wrong with the name as typed
// (a field left empty, a character the reference data lacks) or with the data (a stroke count
// that is no number). Empty when the name looks fine or the data cannot be asked; never throws.
QString failedReadingHint(const QString& surname, const QString& givenName, LookupQuery& query,
                          GridRules rules);

// The same line for the surname alone, for the 起名 window, which reads the surname with every
// given name it offers; empty when the surname can be read.
QString surnameHint(const QString& surname, LookupQuery& query, GridRules rules);

} // namespace wuge
