#include "reading_hint.h"

#include "app/common/qt_text.h"
#include "quoted_text.h"
#include "reading/error.h"
#include "reading/integer_conversion.h"
#include "reading/lookup_query.h"
#include "typed_text.h"

#include <optional>

namespace wuge {

using namespace Qt::Literals::StringLiterals;

namespace {

// The keys that a reading looks a name up by: the whole surname under the program's rules,
// otherwise the first two characters (a reading ignores the rest).
QStringList keysOf(const QString& name, bool whole) {
    return whole ? QStringList{name} : charactersOf(name).mid(0, 2);
}

// What is wrong with one name field; nothing when every key has a count.
std::optional<QString> problemOf(const QString& field, const QString& name, bool whole,
                                 LookupQuery& query) {
    if (const QString character = firstCharacterWithoutGbk(name); !character.isEmpty()) {
        return u"%1%2中的%3不在本程序的字库里，请换一个字。"_s.arg(field, quoted(name),
                                                                   quoted(character));
    }
    for (const QString& key : keysOf(name, whole)) {
        query.findStrokes(toGbk(key));
        const GbkString strokes = query.field("BH");
        query.close();
        if (strokes.empty()) {
            return u"%1%2中有参考数据里没有的字，请换用常用汉字。"_s.arg(field, quoted(name));
        }
        try {
            toInteger(strokes);
        } catch (const Error&) {
            return u"参考数据里%1的笔画数有误，请换用完好的 wugeshu.dat。"_s.arg(quoted(key));
        }
    }
    return std::nullopt;
}

} // namespace

QString surnameHint(const QString& surname, LookupQuery& query, GridRules rules) {
    try {
        return problemOf(u"姓"_s, trimmedAsRead(surname), rules == GridRules::Program, query)
            .value_or(QString());
    } catch (const Error&) {
        return {};
    }
}

QString failedReadingHint(const QString& surname, const QString& givenName, LookupQuery& query,
                          GridRules rules) {
    const QString s = trimmedAsRead(surname);
    const QString g = trimmedAsRead(givenName);
    if (s.isEmpty() || g.isEmpty()) {
        return s.isEmpty() && g.isEmpty() ? u"请输入姓和名字。"_s
               : s.isEmpty()              ? u"请输入姓。"_s
                                          : u"请输入名字。"_s;
    }
    try {
        if (auto problem = problemOf(u"姓"_s, s, rules == GridRules::Program, query)) {
            return *problem;
        }
        return problemOf(u"名"_s, g, false, query).value_or(QString());
    } catch (const Error&) {
        // The data cannot be asked (no file, a wrong password): the message says so itself.
        return {};
    }
}

} // namespace wuge
