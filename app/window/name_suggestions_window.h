#pragma once

#include "app/common/settings.h"
#include "app/common/shortlist_store.h"
#include "naming/empty_list_advice.h"
#include "naming/name_description.h"
#include "refdata/connection_settings.h"

#include <QString>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Ui {
class NameSuggestionsWindow;
}

class QLabel;

namespace wuge {

class BirthChartPanel;
class NameActions;
class NameSuggester;
class Shortlist;
class ShortlistWindow;
class SuggestionTableModel;
struct SuggestionData;

// The 起名 window: given names for a surname, ranked, updated as the user types, with a detail
// pane for the selected name and a shortlist (收藏) to compare and export. Its reference data is
// loaded from the database file at the first update that needs it and then kept. Problems (an
// unknown surname or generation character, no database, a list emptied by the choices) show in
// the window itself. The choices are kept between openings and runs.
class NameSuggestionsWindow : public QWidget {
    Q_OBJECT

public:
    // How many of the ranked names the table lists; the count shows how many there are.
    static constexpr std::size_t kListedNames = 1000;

    // The shortlist is the main window's, loaded at its start.
    NameSuggestionsWindow(ConnectionSettings database, GridRules rules, Shortlist& shortlist,
                          QWidget* parent = nullptr);
    ~NameSuggestionsWindow() override;

    // Takes the main window's surname and gender (男 or 女; empty when none is chosen there),
    // each only when it differs from what the main window offered the time before, so that
    // opening the window again never undoes a choice made in it; then lists the names.
    void offerSurnameAndGender(const QString& surname, const QString& gender);

signals:
    // The user chose a name (double-click or Enter on its row), found for `gender` (男, 女 or
    // 不限).
    void nameChosen(const QString& surname, const QString& givenName, const QString& gender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void connectControls();
    void addTableActions();
    void keepOneFixedCharacter();
    void scheduleUpdate();
    void updateSuggestions();
    SuggestionRequest currentRequest() const;
    void loadData();
    void showProblem(const QString& message);
    void clearAdvice();
    void showLifts(const SuggestionRequest& request);
    void applyLift(Lift lift);
    void fitColumns();
    void giveSpareWidthToMeaning();
    void showDetails();
    void showOrder();
    void updateActions();
    void updateShortlistButton();
    void chooseRow(const QModelIndex& index);
    void copySelectedNames();
    std::vector<int> selectedRows() const;
    std::vector<ShortlistEntry> entriesOf(const std::vector<int>& rows) const;
    std::vector<NameDescription> describe(const std::vector<ShortlistEntry>& entries);
    void openShortlist();

    std::unique_ptr<Ui::NameSuggestionsWindow> ui_;
    const ConnectionSettings database_;
    const GridRules rules_;
    BirthChartPanel* birthChart_ = nullptr; // made after the choices are restored: not kept
    Shortlist* shortlist_;
    SuggestionTableModel* model_;
    NameActions* actions_;
    QLabel* savedLabel_;
    ShortlistWindow* shortlistWindow_ = nullptr; // made when first asked for
    QTimer updateTimer_;
    std::unique_ptr<SuggestionData> data_;
    std::unique_ptr<NameSuggester> suggester_;
    std::unique_ptr<NameDescriber> describer_;
    std::unordered_map<GbkString, GbkString> sancaiVerdicts_; // of the keys asked for so far
    int meaningWidth_ = 0; // as fitColumns made it, before any spare width
    QString offeredSurname_;
    QString offeredGender_;
};

} // namespace wuge
