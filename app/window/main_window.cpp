#include "main_window.h"

#include "about_box.h"
#include "app/common/qt_text.h"
#include "error_box.h"
#include "keep_on_screen.h"
#include "menu_bar_highlight.h"
#include "name_suggestions_window.h"
#include "reading/error.h"
#include "reading/report.h"
#include "reading_hint.h"
#include "refdata/reference_database.h"
#include "shortlist.h"
#include "tone_mark_fonts.h"
#include "ui_main_window.h"
#include "vcl_colours.h"
#include "web_pages.h"

#include <QLayout>
#include <QMenuBar>
#include <QTimer>
#include <array>
#include <utility>

namespace wuge {

using namespace Qt::Literals::StringLiterals;

namespace {

// The button's caption in its second state, after a completed reading.
const auto kSummaryCaption = u"查看总论"_s;

} // namespace

TForm1::TForm1(Settings settings, std::string databasePath, QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::TForm1>()), settings_(std::move(settings)),
      databasePath_(std::move(databasePath)) {
    ui_->setupUi(this);
    useFontsWithToneLetters(*this);
    highlightMenuBarItems(*ui_->MainMenu1);
    applyDesignColours(*this);
    // The design fixes the client area below the menu bar; the window takes the size that
    // holds both and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // A .ui file's top-level geometry gives only the size; the position is a property of its own.
    move(property("designPosition").toPoint());
    keepOnScreen(*this);

    const auto hint = [this] { return readingHint(); };
    connect(ui_->FlatButton1, &QPushButton::clicked, this,
            guarded([this] { FlatButton1Click(); }, hint));
    // Enter in either name field reads the name, in both states of the button: the summary
    // page, which ends the program, only ever opens from the button itself.
    for (TFlatEdit* edit : {ui_->FlatEdit1, ui_->FlatEdit2}) {
        connect(edit, &QLineEdit::returnPressed, this,
                guarded([this] { readIntoWindow(typedSurname(), typedGivenName()); }, hint));
    }
    // A pick from the list or by the keys comes with the box focused; the box's own taking of
    // its text as it loses the focus comes after the focus has gone.
    connect(ui_->FlatComboBox1, &QComboBox::activated, this,
            [this] { genderPicked_ = genderPicked_ || ui_->FlatComboBox1->hasFocus(); });
    connect(ui_->N1, &QAction::triggered, this, guarded([this] { N1Click(); }));
    connect(ui_->N2, &QAction::triggered, this, guarded([this] { N2Click(); }));
    connect(ui_->Image1, &TImage::clicked, this, guarded([this] { Image1Click(); }));

    FormCreate();
    loadShortlist();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    // The gender box keeps showing the text of its design, with no item selected; its value
    // plays no part in a reading.
    const QString shown = ui_->FlatComboBox1->currentText();
    ui_->FlatComboBox1->addItems({u"男"_s, u"女"_s});
    ui_->FlatComboBox1->setCurrentIndex(-1);
    ui_->FlatComboBox1->setEditText(shown);
    // What is typed into it is no new gender: Enter keeps the two items as they are.
    ui_->FlatComboBox1->setInsertPolicy(QComboBox::NoInsert);

    database_ = std::make_unique<ReferenceDatabase>(
        ConnectionSettings{databasePath_, settings_.databasePassword.toStdString()});
}

void TForm1::loadShortlist() {
    QString report;
    try {
        shortlist_ = new Shortlist(shortlistPath(), this);
    } catch (const Error& error) {
        shortlist_ = new Shortlist(QString(), this);
        report = fromGbk(error.what()) + u"\n这次收藏的名字只留在窗口里。"_s;
    }
    if (report.isEmpty()) {
        report = shortlist_->load();
    }
    if (!report.isEmpty()) {
        // Over the window, once it shows.
        QTimer::singleShot(0, this, [report] { showWarningBox(report); });
    }
}

GbkString TForm1::typedSurname() const {
    return toGbk(ui_->FlatEdit1->text());
}

GbkString TForm1::typedGivenName() const {
    return toGbk(ui_->FlatEdit2->text());
}

QString TForm1::readingHint() const {
    return failedReadingHint(ui_->FlatEdit1->text(), ui_->FlatEdit2->text(), *database_,
                             settings_.gridRules);
}

void TForm1::FlatButton1Click() {
    const GbkString surname = typedSurname();
    const GbkString givenName = typedGivenName();
    if (ui_->FlatButton1->text() == kSummaryCaption) {
        // The program ends once this press has been handled; the name is still read first.
        close();
        openPage(settings_.webHost, kSummaryPage);
    }
    readIntoWindow(surname, givenName);
}

void TForm1::readIntoWindow(const GbkString& surname, const GbkString& givenName) {
    readName(surname, givenName, *database_, *this, settings_.gridRules);
    ui_->FlatButton1->setText(kSummaryCaption);
}

void TForm1::N2Click() {
    if (!suggestions_) {
        suggestions_ = std::make_unique<NameSuggestionsWindow>(
            ConnectionSettings{databasePath_, settings_.databasePassword.toStdString()},
            settings_.gridRules, *shortlist_);
        connect(suggestions_.get(), &NameSuggestionsWindow::nameChosen, this,
                [this](const QString& surname, const QString& givenName, const QString& gender) {
                    guarded([&] { suggestionChosen(surname, givenName, gender); })();
                });
    }
    suggestions_->offerSurnameAndGender(
        ui_->FlatEdit1->text(), genderPicked_ ? ui_->FlatComboBox1->currentText() : QString());
    suggestions_->show();
    suggestions_->raise();
    suggestions_->activateWindow();
}

void TForm1::suggestionChosen(const QString& surname, const QString& givenName,
                              const QString& gender) {
    ui_->FlatEdit1->setText(surname);
    ui_->FlatEdit2->setText(givenName);
    // A name found for a boy or a girl is shown for them; one found for either gender leaves
    // the box as the user set it.
    if (const int index = ui_->FlatComboBox1->findText(gender); index >= 0) {
        ui_->FlatComboBox1->setCurrentIndex(index);
        genderPicked_ = true;
    }
    readIntoWindow(toGbk(surname), toGbk(givenName));
    // The reading is what the user asked to see: bring it before the 起名 window.
    raise();
    activateWindow();
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (suggestions_) {
        suggestions_->close();
    }
    QMainWindow::closeEvent(event);
}

void TForm1::N1Click() {
    showAboutBox(settings_.authorEmail);
}

void TForm1::Image1Click() {
    openPage(settings_.webHost, kFortuneTellingPage);
}

void TForm1::fullNameRead(const GbkString& fullName) {
    ui_->FlatPanel7->setText(fromGbk(nameCaption(fullName)));
}

void TForm1::verdictRead(Grid grid, const GbkString& verdict) {
    const std::array<TFlatPanel*, 5> gridPanels{ui_->FlatPanel1, ui_->FlatPanel2, ui_->FlatPanel3,
                                                ui_->FlatPanel4, ui_->FlatPanel5};
    gridPanels[gridIndex(grid)]->setText(fromGbk(gridCaption(grid, verdict)));
}

void TForm1::readingsRead(const GbkString& fullName, const FiveReadings& readings) {
    ui_->FlatMemo1->setPlainText(fromGbk(reportText(reportLines(fullName, readings))));
}

void TForm1::scoreRead(std::int32_t score) {
    ui_->FlatPanel6->setText(fromGbk(scoreCaption(score)));
}

} // namespace wuge
