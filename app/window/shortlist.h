#pragma once

#include "app/common/shortlist_store.h"

#include <QObject>
#include <QSet>
#include <utility>
#include <vector>

namespace wuge {

// The shortlist (收藏) as the window holds it: the entries in the order added, written to the
// file after every change. A damaged file is never overwritten: its readable names are taken
// and it is set aside, or, when that fails, the list is kept in memory only. A file of a newer
// version is neither renamed nor written: the list is kept in memory only.
class Shortlist : public QObject {
    Q_OBJECT

public:
    explicit Shortlist(QString path, QObject* parent = nullptr);

    // Reads the file. Returns what the user must be told (empty when all went well): a damaged
    // file is set aside and the list starts with the names it still had, written anew.
    QString load();

    const std::vector<ShortlistEntry>& entries() const { return entries_; }
    bool contains(const QString& surname, const QString& givenName) const;

    // Adds the entries not yet kept, or, when every one is kept already, removes them all: the
    // star's toggle for one name or for a selection. Throws Error when the file cannot be
    // written; the change stays in the window all the same.
    void toggle(const std::vector<ShortlistEntry>& entries);
    void remove(const std::vector<ShortlistEntry>& entries);

    // How many names the last removal took, which undoRemove() brings back; 0 when there is
    // nothing to undo.
    std::size_t undoableRemovals() const;
    void undoRemove();

signals:
    void changed();

private:
    static QString keyOf(const QString& surname, const QString& givenName);
    void save();

    QString path_;
    bool writable_ = true;
    std::vector<ShortlistEntry> entries_;
    QSet<QString> keys_;
    std::vector<std::pair<std::size_t, ShortlistEntry>> lastRemoved_; // with their places
};

} // namespace wuge
