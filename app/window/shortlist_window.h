#pragma once

#include "app/common/shortlist_store.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace wuge {

class NameActions;
class Shortlist;

// The shortlist (收藏夹) in a window of its own: the kept names with their gender and score,
// to look at in the main window, remove (and bring back with 撤销 or Ctrl+Z), compare two to
// four of, or export.
class ShortlistWindow : public QWidget {
    Q_OBJECT

public:
    // The score of each of the names, or nothing where the data cannot tell it.
    using Scores =
        std::function<std::vector<std::optional<int>>(const std::vector<ShortlistEntry>&)>;

    ShortlistWindow(Shortlist& shortlist, NameActions& actions, Scores scores, QWidget* parent);

signals:
    // The user chose a name (double-click or Enter on its row), kept for `gender`.
    void nameChosen(const QString& surname, const QString& givenName, const QString& gender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refill();
    void selectionChanged();
    std::vector<ShortlistEntry> selectedEntries() const;
    void removeSelected();

    Shortlist& shortlist_;
    NameActions& actions_;
    Scores scores_;
    QTableWidget* table_;
    QLabel* countLabel_;
    QPushButton* compareButton_;
    QPushButton* removeButton_;
    QPushButton* csvButton_;
    QPushButton* pdfButton_;
    QLabel* savedLabel_;
    QWidget* undoBar_;
    QLabel* undoLabel_;
};

} // namespace wuge
