#pragma once

#include "app/common/shortlist_store.h"

#include <QObject>
#include <QSet>
#include <functional>
#include <utility>
#include <vector>

namespace wuge {

// The shortlist (收藏) as the window holds it: the entries in the order added. Every change is
// made to the list as the file holds it at that moment, under the file's lock, and written at
// once, so that two windows keep each other's names; what the window shows is then what the
// file holds. A change that cannot be written is not made, and the list shows the file as it
// is. A damaged file is never overwritten: its readable names are taken and it is set aside,
// or, when that fails, the list is kept in memory only. A file of a newer version is neither
// renamed nor written: the list is kept in memory only.
class Shortlist : public QObject {
    Q_OBJECT

public:
    // An empty path: no file to keep the list in, which load() then reports.
    explicit Shortlist(QString path, QObject* parent = nullptr);

    // Reads the file. Returns what the user must be told, in plain words (empty when all went
    // well): a damaged file is set aside and the list starts with the names it still had,
    // written anew.
    QString load();

    const std::vector<ShortlistEntry>& entries() const { return entries_; }
    bool contains(const QString& surname, const QString& givenName) const;

    // Adds the entries not yet kept, or, when every one is kept already, removes them all: the
    // star's toggle for one name or for a selection. Throws Error when the file cannot be
    // written; the list then shows what the file holds.
    void toggle(const std::vector<ShortlistEntry>& entries);
    void remove(const std::vector<ShortlistEntry>& entries);

    // How many names the last removal took, which undoRemove() brings back; 0 when there is
    // nothing to undo.
    std::size_t undoableRemovals() const;
    void undoRemove();

signals:
    void changed();

private:
    using Change = std::function<void(std::vector<ShortlistEntry>&)>;
    static QString keyOf(const ShortlistEntry& entry);
    void show(std::vector<ShortlistEntry> entries);
    // Makes the change in the file, then, once it is written, calls `written` and shows the list.
    void makeChange(const Change& change, const std::function<void()>& written);
    // Sets a damaged file aside, keeps the names still readable in it, and says so.
    QString setAsideDamaged();

    QString path_;
    bool writable_ = true;
    std::vector<ShortlistEntry> entries_;
    QSet<QString> keys_;
    std::vector<std::pair<std::size_t, ShortlistEntry>> lastRemoved_; // with their places
};

} // namespace wuge
