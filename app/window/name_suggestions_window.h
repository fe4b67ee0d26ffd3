#pragma once

#include "app/common/settings.h"
#include "refdata/connection_settings.h"

#include <QString>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace Ui {
class NameSuggestionsWindow;
}

namespace wuge {

class NameSuggester;
class SuggestionTableModel;
struct SuggestionData;

// The 起名 window: given names for a surname, ranked, updated as the user types. Its reference
// data is loaded from the database file at the first update that needs it and then kept.
// Problems (an unknown surname or fixed character, no database) show in the window itself.
class NameSuggestionsWindow : public QWidget {
    Q_OBJECT

public:
    // How many of the ranked names the table lists; the count shows how many there are.
    static constexpr std::size_t kListedNames = 1000;

    NameSuggestionsWindow(ConnectionSettings database, GridRules rules, QWidget* parent);
    ~NameSuggestionsWindow() override;

    // Fills the request from the main window's surname and gender ("男" or "女").
    void setSurnameAndGender(const QString& surname, const QString& gender);

signals:
    // The user chose a name (double-click or Enter on its row).
    void nameChosen(const QString& surname, const QString& givenName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleUpdate();
    void updateSuggestions();
    void chooseRow(const QModelIndex& index);
    void copySelectedNames();
    void showProblem(const QString& message);

    std::unique_ptr<Ui::NameSuggestionsWindow> ui_;
    const ConnectionSettings database_;
    const GridRules rules_;
    SuggestionTableModel* model_;
    QTimer updateTimer_;
    std::unique_ptr<SuggestionData> data_;
    std::unique_ptr<NameSuggester> suggester_;
};

} // namespace wuge
