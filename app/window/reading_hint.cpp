#include "reading_hint.h"

#include "naming/suggestion_hint.h"
#include "reading/reading_hint.h"

namespace wuge {

namespace {

// The field's text in UTF-8 for the core's lines. A lone surrogate, which no character of the
// reference data can be, goes over as U+FFFD, so that the line quotes a character that shows.
std::string utf8Of(const QString& text) {
    QString valid = text;
    for (qsizetype i = 0; i < valid.size(); ++i) {
        const bool pairStart =
            valid[i].isHighSurrogate() && i + 1 < valid.size() && valid[i + 1].isLowSurrogate();
        if (pairStart) {
            ++i;
        } else if (valid[i].isSurrogate()) {
            valid[i] = QChar::ReplacementCharacter;
        }
    }
    return valid.toStdString();
}

} // namespace

QString failedReadingHint(const QString& surname, const QString& givenName, LookupQuery& query,
                          GridRules rules) {
    return QString::fromStdString(
        wuge::failedReadingHint(utf8Of(surname), utf8Of(givenName), query, rules));
}

QString typedSuggestionProblem(const QString& surname, const QString& fixed,
                               const QString& excluded) {
    return QString::fromStdString(
        wuge::typedSuggestionProblem(utf8Of(surname), utf8Of(fixed), utf8Of(excluded)));
}

QString suggestionDataProblem(const QString& surname, const QString& fixed, LookupQuery& query,
                              GridRules rules) {
    return QString::fromStdString(
        wuge::suggestionDataProblem(utf8Of(surname), utf8Of(fixed), query, rules));
}

} // namespace wuge
