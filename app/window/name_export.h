#pragma once

#include "naming/name_description.h"

#include <QDate>
#include <QString>
#include <vector>

namespace wuge {

// The descriptions of chosen names written to files for a spreadsheet or for print. Both throw
// Error naming the file when it cannot be written; a file is replaced only once written whole.

// CSV in UTF-8 with a byte order mark, which spreadsheet programs need to take it as UTF-8: a
// header row, then one row a name.
void writeNamesCsv(const QString& path, const std::vector<NameDescription>& names);

// A printable A4 PDF: a table of the names, a row each, under a heading with pdfDetails of
// today, page numbers at the foot.
void writeNamesPdf(const QString& path, const std::vector<NameDescription>& names);

// The line beneath the PDF's title: the names' surnames and genders, and the date.
QString pdfDetails(const std::vector<NameDescription>& names, QDate date);

} // namespace wuge
