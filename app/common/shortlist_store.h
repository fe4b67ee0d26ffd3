#pragma once

#include "reading/error.h"

#include <QString>
#include <functional>
#include <vector>

namespace wuge {

// The names a user keeps from the 起名 window (收藏), in a small file of the user's data folder
// that the window writes and wuge-cli reads.

// One kept name: the surname and given name, and the gender they were found for.
struct ShortlistEntry {
    QString surname;
    QString givenName;
    QString gender; // 男, 女 or 不限

    QString fullName() const { return surname + givenName; }
    friend bool operator==(const ShortlistEntry&, const ShortlistEntry&) = default;
};

// The genders an entry may name, in the order of the 起名 window's box.
inline constexpr const char16_t* kShortlistGenders[] = {u"男", u"女", u"不限"};

// The file in the user's data folder (QStandardPaths), the same for both programs whatever
// their application names.
QString shortlistPath();

// The entries of the file, in the order kept; no file is an empty list. A file that cannot be
// read, or does not hold a shortlist as this program writes it, throws Error naming the file and
// the fault (NewerShortlistError for a later format version), and is left as it is.
std::vector<ShortlistEntry> readShortlist(const QString& path);

// What readShortlist throws for a file that a newer version of the program wrote: it is no
// damage, and the file must stay as it is for that version.
class NewerShortlistError : public Error {
public:
    using Error::Error;
};

// The names still readable in a damaged shortlist file, and how many names it held that could
// not be read. Each name is read on its own, so a file cut short or with one bad name loses only
// those; a file that is no shortlist of ours gives none. The file says how many names it holds,
// so the loss is exact even where the file was cut short; in a file that no longer says so, the
// names lost are those begun but spoilt, and names cut off whole may be lost besides.
struct RecoveredShortlist {
    std::vector<ShortlistEntry> entries;
    qsizetype lost = 0;
    bool lostExact = false;
};
RecoveredShortlist recoverShortlist(const QString& path);

// Writes the entries to a new file beside `path` and renames it over the old one, so that a
// crash, a full disk or a refusing folder leaves the old list or the new one whole. Makes the
// folder when needed. Refuses a list larger than readShortlist takes. Throws Error naming the
// file when it cannot write it.
void writeShortlist(const QString& path, const std::vector<ShortlistEntry>& entries);

// Applies `change` to the list as the file now holds it and writes the result, holding a lock
// beside the file that every change takes: names that another window kept or removed meanwhile
// stay kept or removed. Returns the list written. Throws Error, the file left as it was, when
// the file cannot be locked, read or written.
std::vector<ShortlistEntry>
changeShortlist(const QString& path,
                const std::function<void(std::vector<ShortlistEntry>&)>& change);

// Renames a damaged file to "<path>.damaged-<date>-<time>" beside it, where nothing writes, and
// returns that name. Throws Error when it cannot.
QString setAsideDamagedFile(const QString& path);

} // namespace wuge
