#pragma once

#include "app/common/shortlist_store.h"

#include <QObject>
#include <QSet>
#include <vector>

namespace wuge {

// The shortlist (收藏) as the window holds it: the entries in the order added, written to the
// file after every change. A damaged file is never overwritten: it is set aside first, or, when
// that fails, the list is kept in memory only.
class Shortlist : public QObject {
    Q_OBJECT

public:
    explicit Shortlist(QString path, QObject* parent = nullptr);

    // Reads the file. Returns what the user must be told (empty when all went well): a damaged
    // file is set aside and the list starts empty.
    QString load();

    const std::vector<ShortlistEntry>& entries() const { return entries_; }
    bool contains(const QString& surname, const QString& givenName) const;

    // Adds the entries not yet kept, or, when every one is kept already, removes them all: the
    // star's toggle for one name or for a selection. Throws Error when the file cannot be
    // written; the change stays in the window all the same.
    void toggle(const std::vector<ShortlistEntry>& entries);
    void remove(const std::vector<ShortlistEntry>& entries);

signals:
    void changed();

private:
    static QString keyOf(const QString& surname, const QString& givenName);
    void save();

    QString path_;
    bool writable_ = true;
    std::vector<ShortlistEntry> entries_;
    QSet<QString> keys_;
};

} // namespace wuge
