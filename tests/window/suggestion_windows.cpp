#include "suggestion_windows.h"

#include "app/common/shortlist_store.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTest>

namespace wuge::testing {

using namespace Qt::Literals::StringLiterals;

void forgetKeptChoices() {
    QSettings().clear();
    QFile::remove(shortlistPath());
}

Windows::Windows(const FixtureDatabase& database)
    : form_(Settings{QString::fromLatin1(kFixturePassword), u"wuge.test"_s, u"a@b"_s},
            database.path().string()) {
    form_.show();
}

NameSuggestionsWindow& Windows::suggestionsWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<NameSuggestionsWindow*>(widget)) {
            return *window;
        }
    }
    qFatal("the 起名 window has not been opened");
}

void Windows::pickGender(int gender) {
    auto& box = main<TFlatComboBox>(u"FlatComboBox1"_s);
    form_.activateWindow();
    if (!QTest::qWaitForWindowActive(&form_)) {
        qFatal("the main window did not become active");
    }
    box.setFocus();
    box.setCurrentIndex(gender);
    emit box.activated(gender); // as a pick from the list
}

void Windows::open(const QString& surname, int gender) {
    main<TFlatEdit>(u"FlatEdit1"_s).setText(surname);
    if (gender >= 0) {
        pickGender(gender);
    }
    main<QAction>(u"N2"_s).trigger();
    if (!QTest::qWaitForWindowExposed(&suggestionsWindow())) {
        qFatal("the 起名 window was not shown");
    }
}

QTableView& Windows::table() {
    return suggestions<QTableView>(u"suggestionTable"_s);
}

QString Windows::cell(int row, int column) {
    return table().model()->index(row, column).data().toString();
}

QStringList Windows::names() {
    QStringList names;
    for (int row = 0; row < table().model()->rowCount(); ++row) {
        names << cell(row, SuggestionTableModel::Name);
    }
    return names;
}

void Windows::select(const std::vector<int>& rows) {
    QTableView& view = table();
    // As a user's clicks would, which also give the table the focus that its keys need.
    suggestionsWindow().activateWindow();
    if (!QTest::qWaitForWindowActive(&suggestionsWindow())) {
        qFatal("the 起名 window did not become active");
    }
    view.setFocus();
    view.clearSelection();
    view.setCurrentIndex(view.model()->index(rows.front(), SuggestionTableModel::Name));
    for (const int row : rows) {
        view.selectionModel()->select(view.model()->index(row, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

} // namespace wuge::testing
