#pragma once

#include "name_facts.h"

#include <QString>
#include <vector>

namespace wuge {

// The facts of chosen names written to files for a spreadsheet or for print. Both throw Error
// naming the file when it cannot be written; a file is replaced only once written whole.

// CSV in UTF-8 with a byte order mark, which spreadsheet programs need to take it as UTF-8: a
// header row, then one row a name.
void writeNamesCsv(const QString& path, const std::vector<NameFacts>& names);

// A printable A4 PDF: one block a name with the lines of the comparison.
void writeNamesPdf(const QString& path, const std::vector<NameFacts>& names);

} // namespace wuge
