#include "shortlist_command.h"

#include "app/common/shortlist_store.h"
#include "command_line.h"
#include "reading/error.h"
#include "reading/json_text.h"
#include "reading/reading_output.h"
#include "reading/utf8_text.h"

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

namespace {

// The name's text in UTF-8, a surrogate without its pair (which the file's JSON may hold as an
// escape) becoming U+FFFD: no UTF-8 and no JSON can hold one.
std::string utf8Of(QString text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (text[i].isSurrogate()) {
            text[i] = QChar::ReplacementCharacter;
        }
    }
    return text.toStdString();
}

// JSON escapes only the C0 controls; DEL and the C1 controls (U+0080 to U+009F), which a
// terminal may act on too, are escaped here as well. Both are single code points, so no other
// character's bytes can match.
std::string withTerminalControlsEscaped(const std::string& json) {
    std::string escaped;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const auto byte = static_cast<unsigned char>(json[i]);
        const bool c1 =
            byte == 0xC2 && i + 1 < json.size() && static_cast<unsigned char>(json[i + 1]) <= 0x9F;
        if (byte == 0x7F || c1) {
            const unsigned code = c1 ? static_cast<unsigned char>(json[++i]) : byte;
            constexpr std::string_view kHex = "0123456789abcdef";
            escaped += "\\u00";
            escaped += kHex[code >> 4];
            escaped += kHex[code & 0xF];
        } else {
            escaped += json[i];
        }
    }
    return escaped;
}

} // namespace

int printShortlist(bool json, std::ostream& out, std::ostream& err) {
    std::vector<ShortlistEntry> entries;
    try {
        entries = readShortlist(shortlistPath());
    } catch (const Error& error) {
        err << shownMessage(error.what()) << '\n';
        return kExitReadingFailed;
    }
    for (const ShortlistEntry& entry : entries) {
        const std::string surname = utf8Of(entry.surname);
        const std::string givenName = utf8Of(entry.givenName);
        const std::string gender = utf8Of(entry.gender);
        if (json) {
            std::string line;
            JsonObjectText(line)
                .string("gender", gender)
                .string("givenName", givenName)
                .string("surname", surname)
                .close();
            out << withTerminalControlsEscaped(line) << '\n';
        } else {
            // The file may hold any text: no field may break its line or reach the terminal
            // as a control.
            out << withoutControls(surname) << '\t' << withoutControls(givenName) << '\t'
                << withoutControls(gender) << '\n';
        }
    }
    return kExitSuccess;
}

} // namespace wuge
