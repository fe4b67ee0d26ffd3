#include "shortlist.h"

#include "app/common/qt_text.h"
#include "reading/error.h"

#include <QDir>
#include <algorithm>

namespace wuge {

using namespace Qt::Literals::StringLiterals;

namespace {

const auto kKeptInWindowOnly = u"\n这次收藏的名字只留在窗口里，不会写进这个文件，以免覆盖它。"_s;

QString recoveryText(const RecoveredShortlist& readable) {
    if (readable.entries.empty() && readable.lost == 0) {
        return u"里面找不到可读的名字，收藏从空白开始。"_s;
    }
    return u"从中找回 %1 个名字，丢失 %2 个。"_s.arg(readable.entries.size()).arg(readable.lost);
}

} // namespace

Shortlist::Shortlist(QString path, QObject* parent) : QObject(parent), path_(std::move(path)) {}

QString Shortlist::keyOf(const QString& surname, const QString& givenName) {
    return surname + u'\t' + givenName;
}

QString Shortlist::load() {
    QString report;
    std::vector<ShortlistEntry> read;
    bool recovered = false;
    try {
        read = readShortlist(path_);
    } catch (const NewerShortlistError& newer) {
        // That version's file stays as it is: nothing here renames or writes it.
        writable_ = false;
        report = fromGbk(newer.what()) + kKeptInWindowOnly;
    } catch (const Error& damaged) {
        const RecoveredShortlist readable = recoverShortlist(path_);
        read = readable.entries;
        report = fromGbk(damaged.what()) + u'\n' + recoveryText(readable);
        try {
            const QString aside = setAsideDamagedFile(path_);
            report += u"原文件已改名为 %1 保留。"_s.arg(QDir::toNativeSeparators(aside));
            recovered = !read.empty();
        } catch (const Error& stuck) {
            writable_ = false;
            report += u'\n' + fromGbk(stuck.what()) + kKeptInWindowOnly;
        }
    }
    entries_.clear();
    keys_.clear();
    lastRemoved_.clear();
    for (ShortlistEntry& entry : read) {
        if (!keys_.contains(keyOf(entry.surname, entry.givenName))) {
            keys_.insert(keyOf(entry.surname, entry.givenName));
            entries_.push_back(std::move(entry));
        }
    }
    emit changed();
    if (recovered) {
        try {
            save(); // the names found, in a file of the present format again
        } catch (const Error& error) {
            report += u'\n' + fromGbk(error.what());
        }
    }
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
    lastRemoved_.clear(); // a name kept since makes the old removal no longer the last change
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
    std::vector<std::pair<std::size_t, ShortlistEntry>> removed;
    for (const ShortlistEntry& entry : entries) {
        keys_.remove(keyOf(entry.surname, entry.givenName));
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!keys_.contains(keyOf(entries_[i].surname, entries_[i].givenName))) {
            removed.emplace_back(i, entries_[i]);
        }
    }
    std::erase_if(entries_, [this](const ShortlistEntry& e) {
        return !keys_.contains(keyOf(e.surname, e.givenName));
    });
    if (!removed.empty()) {
        lastRemoved_ = std::move(removed);
    }
    emit changed();
    save();
}

std::size_t Shortlist::undoableRemovals() const {
    return lastRemoved_.size();
}

void Shortlist::undoRemove() {
    // Back at their places, in the order they had; a name kept again since stays where it is.
    for (auto& [place, entry] : std::exchange(lastRemoved_, {})) {
        const QString key = keyOf(entry.surname, entry.givenName);
        if (!keys_.contains(key)) {
            keys_.insert(key);
            entries_.insert(entries_.begin() +
                                static_cast<std::ptrdiff_t>(std::min(place, entries_.size())),
                            std::move(entry));
        }
    }
    emit changed();
    save();
}

void Shortlist::save() {
    if (writable_) {
        writeShortlist(path_, entries_);
    }
}

} // namespace wuge
