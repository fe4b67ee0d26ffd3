#include "shortlist.h"

#include "app/common/qt_text.h"
#include "reading/error.h"

#include <QDir>
#include <algorithm>

namespace wuge {

using namespace Qt::Literals::StringLiterals;

Shortlist::Shortlist(QString path, QObject* parent) : QObject(parent), path_(std::move(path)) {}

QString Shortlist::keyOf(const QString& surname, const QString& givenName) {
    return surname + u'\t' + givenName;
}

QString Shortlist::load() {
    QString report;
    try {
        entries_ = readShortlist(path_);
    } catch (const Error& damaged) {
        entries_.clear();
        report = fromGbk(damaged.what()) + u'\n';
        try {
            const QString aside = setAsideDamagedFile(path_);
            report += u"已改名为 %1 保留，收藏从空白开始。"_s.arg(QDir::toNativeSeparators(aside));
        } catch (const Error& stuck) {
            writable_ = false;
            report += fromGbk(stuck.what()) +
                      u"\n这次新收藏的名字只留在窗口里，不会写进这个文件，以免覆盖它。"_s;
        }
    }
    keys_.clear();
    for (const ShortlistEntry& entry : entries_) {
        keys_.insert(keyOf(entry.surname, entry.givenName));
    }
    emit changed();
    return report;
}

bool Shortlist::contains(const QString& surname, const QString& givenName) const {
    return keys_.contains(keyOf(surname, givenName));
}

void Shortlist::toggle(const std::vector<ShortlistEntry>& entries) {
    const bool allKept = std::ranges::all_of(
        entries, [this](const ShortlistEntry& e) { return contains(e.surname, e.givenName); });
    if (allKept) {
        remove(entries);
        return;
    }
    for (const ShortlistEntry& entry : entries) {
        const QString key = keyOf(entry.surname, entry.givenName);
        if (!keys_.contains(key)) {
            keys_.insert(key);
            entries_.push_back(entry);
        }
    }
    emit changed();
    save();
}

void Shortlist::remove(const std::vector<ShortlistEntry>& entries) {
    for (const ShortlistEntry& entry : entries) {
        keys_.remove(keyOf(entry.surname, entry.givenName));
    }
    std::erase_if(entries_, [this](const ShortlistEntry& e) {
        return !keys_.contains(keyOf(e.surname, e.givenName));
    });
    emit changed();
    save();
}

void Shortlist::save() {
    if (writable_) {
        writeShortlist(path_, entries_);
    }
}

} // namespace wuge
