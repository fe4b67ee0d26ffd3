#pragma once

#include "naming/name_suggester.h"
#include "reading/grid_rules.h"
#include "refdata/connection_settings.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <iosfwd>
#include <optional>
#include <string>

namespace wuge {

// What `wuge-cli --suggest` was asked for.
struct SuggestCommand {
    SuggestionRequest request; // without its texts, which are converted when it runs
    std::string surname;       // the texts as given (UTF-8 bytes)
    std::string fixed;
    std::string excluded;
    std::size_t top = 0;
    // Elements the parent chose with --elements; a birth chart's are used when none are given.
    std::vector<std::string> elements;
    bool showElements = false; // with --born or --elements: each row names its elements
};

// The options of --suggest, added to the command line's parser beside the reading's own.
class SuggestOptions {
public:
    explicit SuggestOptions(QCommandLineParser& parser);

    // The command when --suggest is given; nothing otherwise. A problem with the options (a bad
    // value, an option that needs another, --suggest with names or --batch) is described in
    // `problem`, which stays empty when there is none.
    std::optional<SuggestCommand> read(const QCommandLineParser& parser,
                                       std::string& problem) const;

private:
    QCommandLineOption suggest_;
    QCommandLineOption length_;
    QCommandLineOption gender_;
    QCommandLineOption fixed_;
    QCommandLineOption position_;
    QCommandLineOption exclude_;
    QCommandLineOption top_;
    QCommandLineOption classics_;
    QCommandLineOption unfiltered_;
    QCommandLineOption elements_;
};

// Ranks the names and prints the first ones, best first, one a line: tab-separated name,
// pinyin, score, the five verdicts, the three-talents key, the characters' meanings (joined by
// ；) and the classical source (empty when none), then with `showElements` the characters'
// elements (? where none is placed), or JSON objects with `json`.
// Throws Error when the data cannot be loaded or the request cannot be answered.
void printSuggestions(const SuggestCommand& command, bool json, GridRules rules,
                      const ConnectionSettings& database, std::ostream& out);

} // namespace wuge
