#pragma once

#include "app/window/flat_controls.h"
#include "app/window/main_window.h"
#include "app/window/name_suggestions_window.h"
#include "app/window/suggestion_table_model.h"
#include "tests/support/fixture_database.h"

#include <QAction>
#include <QStringList>
#include <QTableView>

namespace wuge::testing {

// Forgets what the 起名 window keeps between runs, its choices and the shortlist, so that each
// test starts as on a new machine. The tests run with QStandardPaths' test mode, so this never
// touches the user's own files.
void forgetKeptChoices();

// The main window on a fixture database, and its 起名 window once opened.
class Windows {
public:
    explicit Windows(const FixtureDatabase& database);

    TForm1& form() { return form_; }
    template <typename T> T& main(const QString& name) { return find<T>(form_, name); }
    // The 起名 window, a window of its own once opened.
    static NameSuggestionsWindow& suggestionsWindow();
    template <typename T> static T& suggestions(const QString& name) {
        return find<T>(suggestionsWindow(), name);
    }

    // Picks this gender in the main window's box, as the user does.
    void pickGender(int gender);
    // Opens 起名 with this surname and gender in the main window (-1: none picked, the box as
    // designed).
    void open(const QString& surname, int gender);

    static QTableView& table();
    static QString cell(int row, int column);
    // The names in the order listed.
    static QStringList names();
    // Gives the table the focus and selects these rows, the first of them current.
    static void select(const std::vector<int>& rows);

    template <typename T> static T& find(QObject& parent, const QString& name) {
        auto* found = parent.findChild<T*>(name);
        if (found == nullptr) {
            qFatal("no control %s", qPrintable(name));
        }
        return *found;
    }

private:
    TForm1 form_;
};

} // namespace wuge::testing
