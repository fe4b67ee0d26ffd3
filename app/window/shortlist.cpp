#include "shortlist.h"

#include "app/common/qt_text.h"
#include "reading/error.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace wuge {

using namespace Qt::Literals::StringLiterals;

namespace {

const auto kKeptInWindowOnly = u"\n这次收藏的名字只留在窗口里，不会写进这个文件，以免覆盖它。"_s;

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// How many names were found and how many lost, as a parent would put it.
QString recoveryText(const RecoveredShortlist& readable) {
    const auto found = static_cast<qsizetype>(readable.entries.size());
    QString loss;
    if (readable.lostExact || readable.lost > 0) {
        loss =
            u"%1丢失了 %2 个"_s.arg(readable.lostExact ? QString() : u"至少"_s).arg(readable.lost);
    }
    if (found == 0) {
        return (loss.isEmpty() ? u"一个名字也没能找回"_s : u"一个名字也没能找回，"_s + loss) +
               u"，收藏夹从空白开始。"_s;
    }
    return u"找回了 %1 个名字，已放回收藏夹"_s.arg(found) +
           (loss.isEmpty() ? QString() : u"；"_s + loss) + u"。"_s;
}

} // namespace

Shortlist::Shortlist(QString path, QObject* parent)
    : QObject(parent), path_(std::move(path)), writable_(!path_.isEmpty()) {}

QString Shortlist::keyOf(const ShortlistEntry& entry) {
    return entry.surname + u'\t' + entry.givenName;
}

QString Shortlist::load() {
    lastRemoved_.clear();
    if (path_.isEmpty()) {
        show({});
        return {};
    }
    QString report;
    try {
        show(readShortlist(path_));
    } catch (const NewerShortlistError& newer) {
        // That version's file stays as it is: nothing here renames or writes it.
        writable_ = false;
        show({});
        report = fromGbk(newer.what()) + kKeptInWindowOnly;
    } catch (const Error&) {
        report = setAsideDamaged();
    }
    return report;
}

QString Shortlist::setAsideDamaged() {
    // The reader's own words name bytes and formats; a parent needs to know what was kept.
    const RecoveredShortlist readable = recoverShortlist(path_);
    show(readable.entries);
    QString report = u"收藏文件 %1 坏了，里面的名字没能全部读出来。\n"_s.arg(native(path_)) +
                     recoveryText(readable);
    QString aside;
    try {
        aside = setAsideDamagedFile(path_);
    } catch (const Error& stuck) {
        writable_ = false;
        return report + u'\n' + fromGbk(stuck.what()) + kKeptInWindowOnly;
    }
    report += u"\n坏的文件没有删掉，改名为 %1 留着。"_s.arg(native(aside));
    if (readable.entries.empty()) {
        return report;
    }
    try {
        writeShortlist(path_, readable.entries); // the names found, in a whole file again
    } catch (const Error& error) {
        // The damaged file goes back, so that nothing is lost and the next start tries again.
        writable_ = false;
        const bool back = QFile::rename(aside, path_);
        report += u'\n' + fromGbk(error.what()) + u"。"_s +
                  (back ? u"坏的文件已改回原名。"_s : QString()) +
                  u"这次收藏的名字只留在窗口里。"_s;
    }
    return report;
}

void Shortlist::show(std::vector<ShortlistEntry> entries) {
    entries_.clear();
    keys_.clear();
    for (ShortlistEntry& entry : entries) {
        if (!keys_.contains(keyOf(entry))) {
            keys_.insert(keyOf(entry));
            entries_.push_back(std::move(entry));
        }
    }
    emit changed();
}

void Shortlist::makeChange(const Change& change, const std::function<void()>& written) {
    std::vector<ShortlistEntry> entries;
    if (!writable_) {
        entries = entries_;
        change(entries);
        written();
        show(std::move(entries));
        return;
    }
    try {
        entries = changeShortlist(path_, change);
    } catch (const Error& error) {
        // The list shows the file as it is, without the change that was not written.
        try {
            show(readShortlist(path_));
        } catch (const Error&) {
            emit changed();
        }
        throw Error(toGbk(fromGbk(error.what()) + u"；这次的改动没有保存"_s));
    }
    written();
    show(std::move(entries));
}

bool Shortlist::contains(const QString& surname, const QString& givenName) const {
    return keys_.contains(keyOf({surname, givenName, {}}));
}

void Shortlist::toggle(const std::vector<ShortlistEntry>& entries) {
    const bool allKept = std::ranges::all_of(
        entries, [this](const ShortlistEntry& e) { return contains(e.surname, e.givenName); });
    if (allKept) {
        remove(entries);
        return;
    }
    makeChange(
        [&entries](std::vector<ShortlistEntry>& kept) {
            QSet<QString> keys;
            for (const ShortlistEntry& entry : kept) {
                keys.insert(keyOf(entry));
            }
            for (const ShortlistEntry& entry : entries) {
                if (!keys.contains(keyOf(entry))) {
                    keys.insert(keyOf(entry));
                    kept.push_back(entry);
                }
            }
        },
        // A name kept since makes the old removal no longer the last change.
        [this] { lastRemoved_.clear(); });
}

void Shortlist::remove(const std::vector<ShortlistEntry>& entries) {
    std::vector<std::pair<std::size_t, ShortlistEntry>> removed;
    makeChange(
        [&](std::vector<ShortlistEntry>& kept) {
            QSet<QString> gone;
            for (const ShortlistEntry& entry : entries) {
                gone.insert(keyOf(entry));
            }
            removed.clear();
            for (std::size_t i = 0; i < kept.size(); ++i) {
                if (gone.contains(keyOf(kept[i]))) {
                    removed.emplace_back(i, kept[i]);
                }
            }
            std::erase_if(kept,
                          [&gone](const ShortlistEntry& e) { return gone.contains(keyOf(e)); });
        },
        [&] {
            if (!removed.empty()) {
                lastRemoved_ = std::move(removed);
            }
        });
}

std::size_t Shortlist::undoableRemovals() const {
    return lastRemoved_.size();
}

void Shortlist::undoRemove() {
    // Back at their places, in the order they had; a name kept again since stays where it is.
    makeChange(
        [this](std::vector<ShortlistEntry>& kept) {
            QSet<QString> keys;
            for (const ShortlistEntry& entry : kept) {
                keys.insert(keyOf(entry));
            }
            for (const auto& [place, entry] : lastRemoved_) {
                if (!keys.contains(keyOf(entry))) {
                    keys.insert(keyOf(entry));
                    kept.insert(kept.begin() +
                                    static_cast<std::ptrdiff_t>(std::min(place, kept.size())),
                                entry);
                }
            }
        },
        [this] { lastRemoved_.clear(); });
}

} // namespace wuge
