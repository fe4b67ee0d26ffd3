#include "command_line.h"

#include "app/common/settings.h"
#include "reading/error.h"
#include "reading/gbk_text.h"
#include "reading_output.h"
#include "refdata/connection_settings.h"
#include "refdata/reference_database.h"
#include "suggest_command.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonDocument>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

namespace wuge {

namespace {

struct Options {
    bool json = false;
    bool batch = false;
    QString database;
    QStringList names;
    std::optional<GridRules> rules; // overrides the setting
};

std::string usageText(const QCommandLineParser& parser) {
    return parser.helpText().toStdString() +
           "\nExit codes: 0 success, 1 a reading failed, 2 usage error.\n";
}

std::string jsonLine(const QJsonObject& object, QJsonDocument::JsonFormat format) {
    return QJsonDocument(object).toJson(format).toStdString();
}

class Reader {
public:
    Reader(const Options& options, GridRules rules, ReferenceDatabase& database, std::ostream& out)
        : options_(options), rules_(rules), database_(database), out_(out) {}

    // Reads one name (UTF-8) and prints the result; throws on failure.
    void readOne(const std::string& surname, const std::string& givenName) {
        // The reading's own steps are of no interest here: the result is printed once complete.
        const TNameReading reading =
            readName(utf8ToGbk(surname), utf8ToGbk(givenName), database_, rules_);
        if (options_.json) {
            out_ << jsonLine(readingAsJson(reading, rules_),
                             options_.batch ? QJsonDocument::Compact : QJsonDocument::Indented);
            if (!options_.batch) {
                return; // the indented form already ends with a line end
            }
        } else {
            out_ << (options_.batch ? readingAsBatchLine(reading) : readingAsText(reading));
        }
        if (options_.batch) {
            out_ << '\n';
        }
    }

    // Reads every SURNAME<TAB>GIVEN line of `in`; a failed line is reported in place.
    bool readBatch(std::istream& in) {
        bool allRead = true;
        std::string line;
        while (std::getline(in, line)) {
            if (line.ends_with('\r')) {
                line.pop_back(); // a file written on Windows
            }
            if (line.empty()) {
                continue;
            }
            const std::size_t tab = line.find('\t');
            try {
                if (tab == std::string::npos) {
                    throw Error(utf8ToGbk("这一行没有分隔姓和名的制表符"));
                }
                readOne(line.substr(0, tab), line.substr(tab + 1));
            } catch (const Error& error) {
                allRead = false;
                reportFailure(line, error);
            }
        }
        return allRead;
    }

private:
    void reportFailure(const std::string& line, const Error& error) {
        // The name as typed, without the tab; bytes that are not UTF-8 are shown replaced.
        std::string name = line;
        std::erase(name, '\t');
        const GbkString gbkName = utf8ToGbkLenient(name);
        if (options_.json) {
            out_ << jsonLine(failureAsJson(gbkName, error.what()), QJsonDocument::Compact) << '\n';
        } else {
            out_ << failureAsBatchLine(gbkName, error.what()) << '\n';
        }
    }

    static GbkString utf8ToGbkLenient(const std::string& text) {
        const QString decoded = QString::fromUtf8(text);
        return utf8ToGbk(decoded.toStdString(), Unconvertible::Replace);
    }

    const Options& options_;
    const GridRules rules_;
    ReferenceDatabase& database_;
    std::ostream& out_;
};

} // namespace

int runCommandLine(std::span<char* const> rawArguments, const QStringList& arguments,
                   std::istream& in, std::ostream& out, std::ostream& err) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Five-grid reading of a Chinese name, from the reference database wugeshu.dat."));
    parser.addHelpOption();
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
    parser.addPositionalArgument(QStringLiteral("SURNAME"), QStringLiteral("The surname."));
    parser.addPositionalArgument(QStringLiteral("GIVEN"), QStringLiteral("The given name."));

    if (!parser.parse(arguments)) {
        err << parser.errorText().toStdString() << "\n\n" << usageText(parser);
        return kExitUsage;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        out << usageText(parser);
        return kExitSuccess;
    }
    Options options{parser.isSet(jsonOption), parser.isSet(batchOption),
                    parser.value(databaseOption), parser.positionalArguments(), std::nullopt};
    if (parser.isSet(rulesOption)) {
        options.rules = parseGridRules(parser.value(rulesOption).toStdString());
        if (!options.rules) {
            err << "--rules takes program or standard\n\n" << usageText(parser);
            return kExitUsage;
        }
    }
    std::string problem;
    const std::optional<SuggestCommand> suggest = suggestOptions.read(parser, problem);
    if (!problem.empty()) {
        err << problem << "\n\n" << usageText(parser);
        return kExitUsage;
    }
    const qsizetype expectedNames = options.batch || suggest ? 0 : 2;
    if (options.names.size() != expectedNames) {
        err << (options.batch ? "--batch takes no names\n\n"
                              : "give exactly two names: SURNAME GIVEN\n\n")
            << usageText(parser);
        return kExitUsage;
    }

    try {
        // Names must reach the reading byte for byte: refuse what is not UTF-8 rather than
        // guess at it.
        for (char* const raw : rawArguments) {
            utf8ToGbk(raw, Unconvertible::Replace);
        }
        const Settings settings = loadApplicationSettings();
        const std::string path =
            options.database.isEmpty()
                ? databasePathBeside(QCoreApplication::applicationFilePath().toStdString())
                : options.database.toStdString();
        if (suggest) {
            printSuggestions(*suggest, options.json, options.rules.value_or(settings.gridRules),
                             {path, settings.databasePassword.toStdString()}, out);
            return kExitSuccess;
        }
        ReferenceDatabase database({path, settings.databasePassword.toStdString()});
        Reader reader(options, options.rules.value_or(settings.gridRules), database, out);
        if (options.batch) {
            return reader.readBatch(in) ? kExitSuccess : kExitReadingFailed;
        }
        reader.readOne(options.names[0].toStdString(), options.names[1].toStdString());
        return kExitSuccess;
    } catch (const Error& error) {
        err << shownMessage(error.what()) << '\n';
        return kExitReadingFailed;
    }
}

} // namespace wuge
