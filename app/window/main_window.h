#pragma once

#include "app/common/settings.h"
#include "reading/name_reading.h"

#include <QMainWindow>
#include <memory>
#include <string>

namespace Ui {
class TForm1;
}

namespace wuge {

class NameSuggestionsWindow;
class ReferenceDatabase;
class Shortlist;

// The program's one window, Form1: two edits for the name, a button that reads it, seven panels
// and a text box for the results, a menu with the About box and a banner linking to the web site.
// The layout and initial texts are in main_window.ui; the state is held by the controls alone:
// the button's caption tells whether the next press calculates or ends the program.
class TForm1 : public QMainWindow, private ReadingSink {
    Q_OBJECT

public:
    // `databasePath` is the reference database file that the window configures when it is
    // created and opens at the first lookup; the program passes the file beside its executable.
    TForm1(Settings settings, std::string databasePath, QWidget* parent = nullptr);
    ~TForm1() override;

protected:
    // Closes the 起名 window too, which would otherwise keep the program running.
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FlatButton1Click();
    void N1Click();
    void N2Click();
    void Image1Click();
    // Reads the shortlist; what the user must be told of it shows once the window is up.
    void loadShortlist();

    GbkString typedSurname() const;
    GbkString typedGivenName() const;
    // The plain line beneath the message of a failed reading.
    QString readingHint() const;

    // Reads the name into the panels and the text box and switches the button to its second
    // state: the reading step of a calculate press, also taken by a chosen suggestion.
    void readIntoWindow(const GbkString& surname, const GbkString& givenName);
    // A name chosen in the 起名 window: typed into the edits, its gender into the gender box,
    // and read, without the summary state's exit.
    void suggestionChosen(const QString& surname, const QString& givenName, const QString& gender);

    void fullNameRead(const GbkString& fullName) override;
    void verdictRead(Grid grid, const GbkString& verdict) override;
    void readingsRead(const GbkString& fullName, const FiveReadings& readings) override;
    void scoreRead(std::int32_t score) override;

    std::unique_ptr<Ui::TForm1> ui_;
    const Settings settings_;
    const std::string databasePath_;
    std::unique_ptr<ReferenceDatabase> database_;
    // Whether the user has picked a gender in the main window: its box shows 男 as designed,
    // and takes that item itself when the focus passes through, which is no choice of theirs.
    bool genderPicked_ = false;
    // The names kept in 起名, read at start so that a damaged file is reported at once.
    Shortlist* shortlist_ = nullptr;
    // Made when first asked for. A window of its own, not a child: a child window stays above
    // its parent, which would hide the reading of a name chosen in it.
    std::unique_ptr<NameSuggestionsWindow> suggestions_;
};

} // namespace wuge
