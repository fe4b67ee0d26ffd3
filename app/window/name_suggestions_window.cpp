#include "name_suggestions_window.h"

#include "app/common/qt_text.h"
#include "naming/name_suggester.h"
#include "reading/error.h"
#include "refdata/suggestion_data.h"
#include "suggestion_table_model.h"
#include "ui_name_suggestions_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

namespace wuge {

using namespace Qt::Literals::StringLiterals;

namespace {

// Long enough to let a word be typed without ranking after every key, short enough to feel
// immediate.
constexpr int kUpdateDelayMs = 150;

GenderChoice genderChoice(int index) {
    constexpr GenderChoice kChoices[] = {GenderChoice::Male, GenderChoice::Female,
                                         GenderChoice::Any};
    return index >= 0 && index < 3 ? kChoices[index] : GenderChoice::Any;
}

} // namespace

NameSuggestionsWindow::NameSuggestionsWindow(ConnectionSettings database, GridRules rules,
                                             QWidget* parent)
    : QWidget(parent, Qt::Window), ui_(std::make_unique<Ui::NameSuggestionsWindow>()),
      database_(std::move(database)), rules_(rules), model_(new SuggestionTableModel(this)) {
    ui_->setupUi(this);
    ui_->genderBox->setCurrentIndex(2);
    ui_->suggestionTable->setModel(model_);
    // Every column in view, sharing the window's width; the readings take what they need.
    auto* header = ui_->suggestionTable->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setSectionResizeMode(SuggestionTableModel::Pinyin, QHeaderView::ResizeToContents);
    header->setSortIndicator(SuggestionTableModel::Score, Qt::DescendingOrder);
    ui_->suggestionTable->verticalHeader()->hide();
    ui_->messageLabel->hide();

    updateTimer_.setSingleShot(true);
    updateTimer_.setInterval(kUpdateDelayMs);
    connect(&updateTimer_, &QTimer::timeout, this, &NameSuggestionsWindow::updateSuggestions);
    for (QLineEdit* edit : {ui_->surnameEdit, ui_->fixedEdit, ui_->excludeEdit}) {
        connect(edit, &QLineEdit::textChanged, this, &NameSuggestionsWindow::scheduleUpdate);
    }
    for (QComboBox* box : {ui_->lengthBox, ui_->genderBox, ui_->positionBox}) {
        connect(box, &QComboBox::currentIndexChanged, this, &NameSuggestionsWindow::scheduleUpdate);
    }
    for (QCheckBox* check : {ui_->goodGridsCheck, ui_->mixedTonesCheck}) {
        connect(check, &QCheckBox::toggled, this, &NameSuggestionsWindow::scheduleUpdate);
    }
    // Double-click and Enter both activate a row.
    connect(ui_->suggestionTable, &QTableView::activated, this, &NameSuggestionsWindow::chooseRow);
    // The view's own copy would take only the current cell: Ctrl+C is taken before it.
    ui_->suggestionTable->installEventFilter(this);
}

NameSuggestionsWindow::~NameSuggestionsWindow() = default;

void NameSuggestionsWindow::setSurnameAndGender(const QString& surname, const QString& gender) {
    ui_->surnameEdit->setText(surname.trimmed());
    const int index = ui_->genderBox->findText(gender);
    if (index >= 0) {
        ui_->genderBox->setCurrentIndex(index);
    }
    updateSuggestions(); // at once: the window has just been asked for
}

void NameSuggestionsWindow::scheduleUpdate() {
    ui_->positionBox->setEnabled(ui_->lengthBox->currentIndex() == 1);
    updateTimer_.start();
}

void NameSuggestionsWindow::showProblem(const QString& message) {
    model_->setSuggestions({});
    ui_->countLabel->clear();
    ui_->messageLabel->setText(message);
    ui_->messageLabel->setVisible(!message.isEmpty());
}

void NameSuggestionsWindow::updateSuggestions() {
    updateTimer_.stop();
    if (ui_->surnameEdit->text().trimmed().isEmpty()) {
        showProblem(u"请填写姓。"_s);
        return;
    }
    try {
        if (!suggester_) {
            // Kept only once complete, so that a failed load is tried again next time.
            auto loaded = std::make_unique<SuggestionData>(loadSuggestionData(database_));
            suggester_ = std::make_unique<NameSuggester>(loaded->pool, loaded->lookup);
            data_ = std::move(loaded);
        }
        SuggestionRequest request;
        request.surname = toGbk(ui_->surnameEdit->text());
        request.length = static_cast<std::size_t>(ui_->lengthBox->currentIndex()) + 1;
        request.gender = genderChoice(ui_->genderBox->currentIndex());
        request.fixed = toGbk(ui_->fixedEdit->text());
        request.fixedPosition =
            request.length == 1 ? 1
                                : static_cast<std::size_t>(ui_->positionBox->currentIndex()) + 1;
        request.excluded = toGbk(ui_->excludeEdit->text());
        request.goodGridsOnly = ui_->goodGridsCheck->isChecked();
        request.mixedTones = ui_->mixedTonesCheck->isChecked();
        request.rules = rules_;
        const SuggestionList list = suggester_->suggest(request);

        showProblem({});
        model_->setSuggestions(list.first(kListedNames));
        const auto* header = ui_->suggestionTable->horizontalHeader();
        model_->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
        QString count = u"共 %1 个名字"_s.arg(list.size());
        if (list.size() > kListedNames) {
            count += u"，列出前 %1 个"_s.arg(kListedNames);
        }
        ui_->countLabel->setText(count);
    } catch (const Error& error) {
        showProblem(fromGbk(error.what()));
    }
}

void NameSuggestionsWindow::chooseRow(const QModelIndex& index) {
    if (!index.isValid()) {
        return;
    }
    const Suggestion& suggestion = model_->suggestionAt(index.row());
    const GbkString surname =
        suggestion.fullName.substr(0, suggestion.fullName.size() - suggestion.givenName.size());
    emit nameChosen(fromGbk(surname), fromGbk(suggestion.givenName));
}

bool NameSuggestionsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->suggestionTable && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        copySelectedNames();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void NameSuggestionsWindow::copySelectedNames() {
    QModelIndexList rows = ui_->suggestionTable->selectionModel()->selectedRows();
    std::ranges::sort(rows, {}, &QModelIndex::row); // in the order shown, not of selecting
    QStringList names;
    for (const QModelIndex& index : rows) {
        names << fromGbk(model_->suggestionAt(index.row()).fullName);
    }
    QGuiApplication::clipboard()->setText(names.join(u'\n'));
}

} // namespace wuge
