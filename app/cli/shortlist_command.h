#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <iosfwd>
#include <string>

namespace wuge {

// wuge-cli --shortlist: the names kept in the 起名 window's shortlist (收藏).
class ShortlistOption {
public:
    // Adds --shortlist to the command line's parser.
    explicit ShortlistOption(QCommandLineParser& parser);

    // Whether --shortlist is given. Given with names, --batch or --suggest, the clash is
    // described in `problem`.
    bool read(const QCommandLineParser& parser, std::string& problem) const;

private:
    QCommandLineOption shortlist_;
};

// Prints the shortlist, one name a line: surname, given name and gender tab-separated, or JSON
// objects with `json`. A file that cannot be read or is damaged is reported on `err` and left
// as it is (the window sets it aside when it next opens). Returns the exit code.
int printShortlist(bool json, std::ostream& out, std::ostream& err);

} // namespace wuge
