#include "command_line.h"

#include "app/common/settings.h"
#include "argument_bytes.h"
#include "batch_input.h"
#include "birthchart/chart_text.h"
#include "born_command.h"
#include "reading/error.h"
#include "reading/error_text.h"
#include "reading/gbk_text.h"
#include "reading/reading_output.h"
#include "reading/user_text.h"
#include "reading/utf8_text.h"
#include "refdata/connection_settings.h"
#include "refdata/reference_database.h"
#include "shortlist_command.h"
#include "suggest_command.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonDocument>
#include <algorithm>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

namespace wuge {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Readings made in one read transaction of the batch: few enough that a writer waiting for the
// database waits well under a millisecond.
constexpr int kReadingsPerGroup = 64;
// A group's output past this is written at once, so that long results never pile up.
constexpr std::size_t kGroupOutputBytes = std::size_t{256} * 1024;
// Longer than any name with its surname, tab and line end: a line past it is no name and is
// refused as soon as this much of it is read.
constexpr std::size_t kLongestBatchLine = 2048;

struct Options {
    bool json = false;
    bool batch = false;
    std::string database;           // bytes, as given
    QStringList names;              // each holds its argument's bytes, one per character (Latin-1)
    std::optional<GridRules> rules; // overrides the setting
};

std::string usageText(const QCommandLineParser& parser) {
    return parser.helpText().toStdString() +
           "\nExit codes: 0 success, 1 a reading failed, 2 usage error.\n";
}

// The JSON of a single reading, indented for people to read.
std::string indentedJson(const std::string& json) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(json))
        .toJson(QJsonDocument::Indented)
        .toStdString();
}

QString asLatin1(const char* bytes) {
    return QString::fromLatin1(bytes);
}

// The running program's path as the file system has it (bytes); Qt's own decodes it as UTF-8
// and loses what is not.
std::string executablePath() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? QCoreApplication::applicationFilePath().toStdString() : path.string();
}

class Reader {
public:
    Reader(const Options& options, GridRules rules, ReferenceDatabase& database, std::ostream& out)
        : options_(options), rules_(rules), database_(database), out_(out) {}

    // Reads one name (GBK) and prints the result; throws on failure.
    void readOne(const GbkString& surname, const GbkString& givenName) {
        // The reading's own steps are of no interest here: the result is printed once complete.
        const TNameReading reading = readName(surname, givenName, database_, rules_);
        // The indented JSON ends with a line end, like the text.
        out_ << (options_.json ? indentedJson(readingAsJson(reading, rules_))
                               : readingAsText(reading));
    }

    // Reads every SURNAME<TAB>GIVEN line of `in`; a failed line is reported in place. Stops
    // early when the output cannot be written.
    bool readBatch(std::istream& in) {
        bool allRead = true;
        BatchInput input(in, kLongestBatchLine);
        // Before input that has not arrived yet, let writers in and show what is done: whoever
        // feeds the batch may be waiting for it.
        const auto beforeWaiting = [this] {
            endGroup();
            out_.flush();
        };
        std::string line;
        bool first = true;
        try {
            while (out_ && input.nextLine(line, beforeWaiting)) {
                // Some editors start a file with a byte-order mark; it is no part of a name.
                if (first && std::string_view(line).starts_with(kByteOrderMark)) {
                    line.erase(0, kByteOrderMark.size());
                }
                first = false;
                if (!group_) {
                    group_.emplace(database_);
                }
                allRead = readBatchLine(line, input.lineWasCut()) && allRead;
                if (++readingsInGroup_ == kReadingsPerGroup ||
                    groupLines_.size() >= kGroupOutputBytes) {
                    endGroup();
                }
            }
        } catch (...) {
            // Whatever ends the batch early (memory running out), the lines read before it are
            // shown, whole.
            groupLines_.erase(groupLines_.rfind('\n') + 1);
            endGroup();
            throw;
        }
        endGroup();
        if (input.failed()) {
            throw Error(utf8ToGbk("无法读取标准输入"));
        }
        return allRead;
    }

private:
    // Ends the group's read transaction, then writes the group's lines: a write may wait for a
    // slow reader of the output, and writers must not wait with it.
    void endGroup() {
        group_.reset();
        readingsInGroup_ = 0;
        out_ << groupLines_;
        groupLines_.clear();
    }

    bool readBatchLine(std::string& line, bool cut) {
        if (cut) {
            reportFailure(line,
                          Error(utf8ToGbk("这一行超过 " + std::to_string(kLongestBatchLine) +
                                          " 字节，不是一个名字")),
                          true);
            return false;
        }
        if (line.ends_with('\r')) {
            line.pop_back(); // a file written on Windows
        }
        if (line.empty()) {
            return true;
        }
        const std::size_t tab = line.find('\t');
        try {
            if (tab == std::string::npos) {
                throw Error(utf8ToGbk("这一行没有分隔姓和名的制表符"));
            }
            refuseNulAndCarriageReturn(line);
            // One statement each: the surname's failure is the one reported when both fail, as
            // for names given as arguments.
            const GbkString surname = typedNameToGbk(std::string_view(line).substr(0, tab));
            const GbkString givenName = typedNameToGbk(std::string_view(line).substr(tab + 1));
            const TNameReading reading = readName(surname, givenName, database_, rules_);
            if (options_.json) {
                appendReadingAsJson(groupLines_, reading, rules_);
            } else {
                appendReadingAsBatchLine(groupLines_, reading);
            }
            groupLines_ += '\n';
            return true;
        } catch (const Error& error) {
            reportFailure(line, error, false);
            return false;
        }
    }

    // `cut`: the line is longer than any name, and only its start is shown.
    void reportFailure(const std::string& line, const Error& error, bool cut) {
        // The name as typed, without its tabs; bytes that are not UTF-8, characters that GBK
        // lacks and control characters are shown as '?'.
        std::string name = line;
        std::erase(name, '\t');
        std::ranges::replace_if(name, isControlCharacterByte, '?');
        if (cut) {
            name = shortenedText(name); // a cut line is far longer than what is shown
        }
        const GbkString gbkName = utf8ToGbkForDisplay(name);
        groupLines_ += options_.json ? failureAsJson(gbkName, error.what())
                                     : failureAsBatchLine(gbkName, error.what());
        groupLines_ += '\n';
    }

    const Options& options_;
    const GridRules rules_;
    ReferenceDatabase& database_;
    std::ostream& out_;
    // Readings made in one read transaction, and their output, written once it has ended.
    std::optional<ReferenceDatabase::ReadingGroup> group_;
    int readingsInGroup_ = 0;
    std::string groupLines_;
};

int readAndPrint(const Options& options, const std::optional<SuggestCommand>& suggest,
                 std::istream& in, std::ostream& out) {
    // Names must reach the reading byte for byte: refuse what is not UTF-8 rather than guess at
    // it, before anything else is done.
    GbkString surname;
    GbkString givenName;
    if (!options.batch && !suggest) {
        // NUL and carriage returns are refused before anything is converted, as in a batch line
        // and on the page; then surname first.
        const std::string surnameBytes = bytesOf(options.names[0]);
        const std::string givenNameBytes = bytesOf(options.names[1]);
        refuseNulAndCarriageReturn(surnameBytes);
        refuseNulAndCarriageReturn(givenNameBytes);
        surname = typedNameToGbk(surnameBytes);
        givenName = typedNameToGbk(givenNameBytes);
    }
    const Settings settings = loadApplicationSettings();
    const std::string path =
        options.database.empty() ? databasePathBeside(executablePath()) : options.database;
    const ConnectionSettings connection{path, settings.databasePassword.toStdString()};
    const GridRules rules = options.rules.value_or(settings.gridRules);
    if (suggest) {
        printSuggestions(*suggest, options.json, rules, connection, out);
        return kExitSuccess;
    }
    ReferenceDatabase database(connection);
    Reader reader(options, rules, database, out);
    if (options.batch) {
        return reader.readBatch(in) ? kExitSuccess : kExitReadingFailed;
    }
    reader.readOne(surname, givenName);
    return kExitSuccess;
}

int parseAndRun(std::span<char* const> rawArguments, std::istream& in, std::ostream& out,
                std::ostream& err) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Five-grid reading of a Chinese name, from the reference database wugeshu.dat."));
    // Not addHelpOption(): it also offers --help-all, whose Qt options this tool has none of.
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Displays help on commandline options."));
    parser.addOption(helpOption);
    const QCommandLineOption jsonOption(QStringLiteral("json"),
                                        QStringLiteral("Print JSON instead of text."));
    const QCommandLineOption batchOption(
        QStringLiteral("batch"),
        QStringLiteral("Read SURNAME<TAB>GIVEN lines from standard input, one result a line."));
    const QCommandLineOption databaseOption(
        QStringLiteral("db"), QStringLiteral("Use FILE instead of wugeshu.dat beside the program."),
        QStringLiteral("FILE"));
    const QCommandLineOption rulesOption(
        QStringLiteral("rules"),
        QStringLiteral("How the grid numbers are formed: program (the program's own rules) or "
                       "standard (the published ones). Overrides [reading] rules in wuge.ini."),
        QStringLiteral("RULES"));
    parser.addOptions({jsonOption, batchOption, databaseOption, rulesOption});
    const SuggestOptions suggestOptions(parser);
    const ShortlistOption shortlistOption(parser);
    const BornOptions bornOptions(parser);
    parser.addPositionalArgument(QStringLiteral("SURNAME"), QStringLiteral("The surname."));
    parser.addPositionalArgument(QStringLiteral("GIVEN"), QStringLiteral("The given name."));

    QStringList arguments;
    for (const char* raw : rawArguments) {
        arguments << asLatin1(raw);
    }
    if (!parser.parse(arguments)) {
        err << bytesOf(parser.errorText()) << "\n\n" << usageText(parser);
        return kExitUsage;
    }
    if (parser.isSet(helpOption)) {
        out << usageText(parser);
        return kExitSuccess;
    }
    // An option given twice is a mistake in the command, not a second thought that wins.
    const QStringList given = parser.optionNames();
    for (qsizetype i = 0; i < given.size(); ++i) {
        if (given.indexOf(given[i], i + 1) >= 0) {
            err << "--" << bytesOf(given[i]) << " is given more than once\n\n" << usageText(parser);
            return kExitUsage;
        }
    }
    Options options{parser.isSet(jsonOption), parser.isSet(batchOption),
                    bytesOf(parser.value(databaseOption)), parser.positionalArguments(),
                    std::nullopt};
    if (parser.isSet(databaseOption) && options.database.empty()) {
        err << "--db takes a file name\n\n" << usageText(parser);
        return kExitUsage;
    }
    if (parser.isSet(rulesOption)) {
        options.rules = parseGridRules(bytesOf(parser.value(rulesOption)));
        if (!options.rules) {
            err << "--rules takes program or standard\n\n" << usageText(parser);
            return kExitUsage;
        }
    }
    std::string problem;
    std::optional<SuggestCommand> suggest = suggestOptions.read(parser, problem);
    const bool shortlist = shortlistOption.read(parser, problem);
    const std::optional<BirthChart> chart =
        problem.empty() ? bornOptions.read(parser, problem) : std::nullopt;
    if (!problem.empty()) {
        err << problem << "\n\n" << usageText(parser);
        return kExitUsage;
    }
    if (chart && suggest) {
        // The parent's own choice of elements wins over the chart's.
        if (suggest->elements.empty()) {
            for (const Element element : chart->favourable) {
                suggest->elements.emplace_back(elementName(element));
            }
        }
        suggest->showElements = true;
    }
    if (chart && !suggest) {
        if (options.batch || shortlist || !options.names.isEmpty()) {
            err << "--born takes no names, no --batch and no --shortlist\n\n" << usageText(parser);
            return kExitUsage;
        }
        out << (options.json ? indentedJson(birthChartAsJson(*chart)) : birthChartAsText(*chart));
        return kExitSuccess;
    }
    if (shortlist) {
        return printShortlist(options.json, out, err);
    }
    const qsizetype expectedNames = options.batch || suggest ? 0 : 2;
    if (options.names.size() != expectedNames) {
        err << (options.batch ? "--batch takes no names\n\n"
                              : "give exactly two names: SURNAME GIVEN\n\n")
            << usageText(parser);
        return kExitUsage;
    }
    try {
        return readAndPrint(options, suggest, in, out);
    } catch (const Error& error) {
        err << shownMessage(error.what()) << '\n';
        return kExitReadingFailed;
    }
}

} // namespace

int runCommandLine(std::span<char* const> rawArguments, std::istream& in, std::ostream& out,
                   std::ostream& err) {
    int exitCode = kExitReadingFailed;
    try {
        exitCode = parseAndRun(rawArguments, in, out, err);
    } catch (const std::exception& failure) {
        // Not a reading's failure, which is reported where it happens, but the memory running
        // out or a library's own: still a message, never an abort.
        err << shownMessage(failureMessage(failure)) << '\n';
    }
    // A full disk or a closed pipe must not pass for success.
    out.flush();
    if (!out) {
        err << shownMessage(utf8ToGbk("无法写出结果")) << '\n';
        return kExitReadingFailed;
    }
    return exitCode;
}

} // namespace wuge
