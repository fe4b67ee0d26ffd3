#include "shortlist_command.h"

#include "app/common/shortlist_store.h"
#include "command_line.h"
#include "reading/error.h"
#include "reading/reading_output.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <ostream>

namespace wuge {

using namespace Qt::Literals::StringLiterals;

ShortlistOption::ShortlistOption(QCommandLineParser& parser)
    : shortlist_(u"shortlist"_s,
                 u"Print the names kept in the window's shortlist (收藏), one a line."_s) {
    parser.addOption(shortlist_);
}

bool ShortlistOption::read(const QCommandLineParser& parser, std::string& problem) const {
    if (!parser.isSet(shortlist_)) {
        return false;
    }
    if (!parser.positionalArguments().isEmpty() || parser.isSet(u"batch"_s) ||
        parser.isSet(u"suggest"_s)) {
        problem = "--shortlist takes no names, --batch or --suggest";
    }
    return true;
}

int printShortlist(bool json, std::ostream& out, std::ostream& err) {
    std::vector<ShortlistEntry> entries;
    try {
        entries = readShortlist(shortlistPath());
    } catch (const Error& error) {
        err << shownMessage(error.what()) << '\n';
        return kExitReadingFailed;
    }
    for (const ShortlistEntry& entry : entries) {
        if (json) {
            const QJsonObject object{{u"surname"_s, entry.surname},
                                     {u"givenName"_s, entry.givenName},
                                     {u"gender"_s, entry.gender}};
            out << QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString() << '\n';
        } else {
            out << entry.surname.toStdString() << '\t' << entry.givenName.toStdString() << '\t'
                << entry.gender.toStdString() << '\n';
        }
    }
    return kExitSuccess;
}

} // namespace wuge
