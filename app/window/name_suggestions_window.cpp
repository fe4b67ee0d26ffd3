#include "name_suggestions_window.h"

#include "app/common/qt_text.h"
#include "birth_chart_panel.h"
#include "close_keys.h"
#include "error_box.h"
#include "flow_layout.h"
#include "keep_on_screen.h"
#include "name_actions.h"
#include "name_facts_text.h"
#include "naming/name_suggester.h"
#include "naming/rank_key.h"
#include "quoted_text.h"
#include "reading/error.h"
#include "reading_hint.h"
#include "refdata/suggestion_data.h"
#include "shortlist.h"
#include "shortlist_window.h"
#include "suggestion_table_model.h"
#include "typed_text.h"
#include "ui_name_suggestions_window.h"
#include "window_choices.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>
#include <array>

namespace wuge {

using namespace Qt::Literals::StringLiterals;

namespace {

// Long enough to let a word be typed without ranking after every key, short enough that the
// list, sorted in any order, is on screen within a quarter of a second of the last key.
constexpr int kUpdateDelayMs = 100;

// Where the window's choices are kept in the user's settings.
const auto kChoicesGroup = u"suggestions"_s;

// Beneath the heaven grid, whose verdict puzzles parents when it is bad.
const auto kHeavenNote = u"（天格只由姓算出，同姓的名字都一样，吉凶不怪名字。）"_s;

const auto kNoSelection = u"选中一个名字，这里列出它的五格数、每个字的笔画和三才。"_s;

GenderChoice genderChoice(int index) {
    constexpr GenderChoice kChoices[] = {GenderChoice::Male, GenderChoice::Female,
                                         GenderChoice::Any};
    return index >= 0 && index < 3 ? kChoices[index] : GenderChoice::Any;
}

struct LiftButton {
    Lift lift;
    const char16_t* objectName;
    const char16_t* caption; // %1: how many names; %2: the other place
};

constexpr std::array<LiftButton, 7> kLiftButtons{{
    {Lift::OtherPlace, u"liftOtherPlace", u"辈分字改放%2（%1 个名字）"},
    {Lift::AnyGrids, u"liftAnyGrids", u"不限人格、地格、总格的吉凶（%1 个名字）"},
    {Lift::AnyTones, u"liftAnyTones", u"允许全名同一声调（%1 个名字）"},
    {Lift::NoExclusions, u"liftNoExclusions", u"清空不用的字（%1 个名字）"},
    {Lift::AnyGender, u"liftAnyGender", u"性别改为不限（%1 个名字）"},
    {Lift::NoFixed, u"liftNoFixed", u"不用辈分字（%1 个名字）"},
    {Lift::AnySource, u"liftAnySource", u"也看没有出处的名字（%1 个名字）"},
}};

// The describer reads UTF-8, the window's names are Qt's text.
NameDescription describeEntry(NameDescriber& describer, const ShortlistEntry& entry) {
    return describer.describe(entry.surname.toStdString(), entry.givenName.toStdString(),
                              entry.gender.toStdString());
}

} // namespace

NameSuggestionsWindow::NameSuggestionsWindow(ConnectionSettings database, GridRules rules,
                                             Shortlist& shortlist, QWidget* parent)
    : QWidget(parent, Qt::Window), ui_(std::make_unique<Ui::NameSuggestionsWindow>()),
      database_(std::move(database)), rules_(rules), shortlist_(&shortlist),
      model_(new SuggestionTableModel(*shortlist_, kListedNames, this)),
      actions_(new NameActions([this](const auto& entries) { return describe(entries); }, *this)),
      savedLabel_(NameActions::makeSavedLine(*this)) {
    ui_->setupUi(this);
    ui_->genderBox->setCurrentIndex(2);
    ui_->suggestionTable->setModel(model_);
    auto* header = ui_->suggestionTable->horizontalHeader();
    header->setSortIndicator(SuggestionTableModel::Score, Qt::DescendingOrder);
    // Rows as high as a line of text: as many names in view as the window can hold.
    auto* rows = ui_->suggestionTable->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(ui_->suggestionTable->fontMetrics().height() + 6);
    ui_->messageLabel->hide();
    // The advice buttons take as many lines as they need: one line of them all would widen
    // the window.
    new FlowLayout(ui_->liftBar);
    ui_->liftBar->hide();
    ui_->noteLabel->hide();
    ui_->detailLabel->setText(kNoSelection);
    ui_->mainLayout->addWidget(savedLabel_); // beneath everything
    restoreChoices(*this, kChoicesGroup);
    birthChart_ = new BirthChartPanel(this);
    ui_->mainLayout->insertWidget(2, birthChart_);
    ui_->positionBox->setEnabled(ui_->lengthBox->currentIndex() == 1);

    updateTimer_.setSingleShot(true);
    updateTimer_.setInterval(kUpdateDelayMs);
    connectControls();
    connect(birthChart_, &BirthChartPanel::changed, this, &NameSuggestionsWindow::scheduleUpdate);
    addTableActions();
    showOrder();
}

NameSuggestionsWindow::~NameSuggestionsWindow() {
    saveChoices(*this, kChoicesGroup);
}

void NameSuggestionsWindow::connectControls() {
    connect(&updateTimer_, &QTimer::timeout, this, &NameSuggestionsWindow::updateSuggestions);
    connect(ui_->fixedEdit, &QLineEdit::textChanged, this,
            &NameSuggestionsWindow::keepOneFixedCharacter);
    for (QLineEdit* edit : {ui_->surnameEdit, ui_->fixedEdit, ui_->excludeEdit}) {
        connect(edit, &QLineEdit::textChanged, this, &NameSuggestionsWindow::scheduleUpdate);
    }
    for (QComboBox* box : {ui_->lengthBox, ui_->genderBox, ui_->positionBox}) {
        connect(box, &QComboBox::currentIndexChanged, this, &NameSuggestionsWindow::scheduleUpdate);
    }
    for (QCheckBox* check : findChildren<QCheckBox*>()) {
        connect(check, &QCheckBox::toggled, this, &NameSuggestionsWindow::scheduleUpdate);
    }
    // Double-click and Enter both activate a row.
    connect(ui_->suggestionTable, &QTableView::activated, this, &NameSuggestionsWindow::chooseRow);
    // A click on a star keeps or drops that one name.
    connect(ui_->suggestionTable, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == SuggestionTableModel::Star) {
            guarded([&] { shortlist_->toggle(entriesOf({index.row()})); })();
        }
    });
    // A new list or a sort can drop the selection without a word from the selection model.
    const auto selectionMayHaveChanged = [this] {
        showDetails();
        updateActions();
    };
    connect(ui_->suggestionTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            selectionMayHaveChanged);
    connect(model_, &QAbstractItemModel::modelReset, this, selectionMayHaveChanged);
    connect(model_, &QAbstractItemModel::layoutChanged, this, selectionMayHaveChanged);
    connect(ui_->suggestionTable->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this] {
                fitColumns(); // other names may now be in view
                showOrder();
            });
    connect(shortlist_, &Shortlist::changed, this, &NameSuggestionsWindow::updateShortlistButton);
    connect(ui_->shortlistButton, &QPushButton::clicked, this, [this] { openShortlist(); });
    // The view's own copy would take only the current cell: Ctrl+C is taken before it.
    ui_->suggestionTable->installEventFilter(this);
    ui_->suggestionTable->viewport()->installEventFilter(this); // its width, for 寓意
    closeByKeyboard(*this);
    keepOnScreen(*this);
}

void NameSuggestionsWindow::addTableActions() {
    QTableView* table = ui_->suggestionTable;
    const auto add = [this, table](const QString& name, const QString& text, auto handler) {
        auto* action = new QAction(text, table);
        action->setObjectName(name);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, guarded(std::move(handler)));
        table->addAction(action);
        return action;
    };
    add(u"starAction"_s, u"收藏 / 取消收藏"_s, [this] {
        shortlist_->toggle(entriesOf(selectedRows()));
    })->setShortcut(Qt::CTRL | Qt::Key_D);
    add(u"chooseAction"_s, u"在主窗口查看"_s, [this, table] { chooseRow(table->currentIndex()); });
    add(u"copyAction"_s, u"复制名字"_s, [this] { copySelectedNames(); });
    add(u"compareAction"_s, u"比较所选的名字"_s,
        [this] { actions_->compare(entriesOf(selectedRows())); });
    add(u"csvAction"_s, u"所选的名字导出为 CSV…"_s, [this] {
        NameActions::showSaved(*savedLabel_, actions_->exportCsv(entriesOf(selectedRows())));
    });
    add(u"pdfAction"_s, u"所选的名字导出为 PDF…"_s, [this] {
        NameActions::showSaved(*savedLabel_, actions_->exportPdf(entriesOf(selectedRows())));
    });
    updateActions();
    updateShortlistButton();
}

void NameSuggestionsWindow::fitColumns() {
    // Every column as wide as its widest text, so that nothing is cut short; a narrow window
    // scrolls. The long texts of 寓意 and 出处 are cut to a few characters, their tooltips
    // giving them whole, so that 出处 is in view at the window's usual size. Qt's own fitting
    // asks every cell for its size, which takes longer than the ranking: here only the widest
    // text of each column is asked.
    QTableView* table = ui_->suggestionTable;
    const QFontMetrics metrics(table->font());
    const int longTextWidth = metrics.horizontalAdvance(u"寓意寓意寓意"_s);
    QHash<QString, int> advances; // most columns repeat a few texts: each is measured once
    for (int column = 0; column < model_->columnCount(); ++column) {
        QModelIndex widest;
        int widestAdvance = -1;
        for (int row = 0; row < model_->rowCount(); ++row) {
            const QModelIndex index = model_->index(row, column);
            const QString text = index.data().toString();
            auto advance = advances.find(text);
            if (advance == advances.end()) {
                advance = advances.insert(text, metrics.horizontalAdvance(text));
            }
            if (*advance > widestAdvance) {
                widest = index;
                widestAdvance = *advance;
            }
        }
        const int headerWidth = table->horizontalHeader()->sectionSizeHint(column);
        int width = headerWidth;
        if (widest.isValid()) {
            const int gridLine = table->showGrid() ? 1 : 0;
            width = std::max(width, table->sizeHintForIndex(widest).width() + gridLine);
        }
        if (column == SuggestionTableModel::Meaning || column == SuggestionTableModel::Source) {
            width = std::min(width, std::max(headerWidth, longTextWidth));
        }
        table->horizontalHeader()->resizeSection(column, width);
    }
    meaningWidth_ = table->horizontalHeader()->sectionSize(SuggestionTableModel::Meaning);
    giveSpareWidthToMeaning();
}

void NameSuggestionsWindow::giveSpareWidthToMeaning() {
    // 寓意 is the text most often cut short: the width the other columns leave goes to it.
    const QHeaderView& header = *ui_->suggestionTable->horizontalHeader();
    int others = 0;
    for (int column = 0; column < header.count(); ++column) {
        others += column == SuggestionTableModel::Meaning ? 0 : header.sectionSize(column);
    }
    const int spare = ui_->suggestionTable->viewport()->width() - others;
    ui_->suggestionTable->horizontalHeader()->resizeSection(SuggestionTableModel::Meaning,
                                                            std::max(meaningWidth_, spare));
}

void NameSuggestionsWindow::updateActions() {
    const std::size_t selected = selectedRows().size();
    for (QAction* action : ui_->suggestionTable->actions()) {
        const QString name = action->objectName();
        action->setEnabled(name == u"compareAction"_s ? NameActions::canCompare(selected)
                                                      : selected > 0);
    }
}

void NameSuggestionsWindow::updateShortlistButton() {
    ui_->shortlistButton->setText(u"收藏夹（%1）…"_s.arg(shortlist_->entries().size()));
}

void NameSuggestionsWindow::offerSurnameAndGender(const QString& surname, const QString& gender) {
    const QString offered = surname.trimmed();
    if (!offered.isEmpty() && offered != offeredSurname_) {
        ui_->surnameEdit->setText(offered);
    }
    offeredSurname_ = offered;
    // Typing replaces the surname carried over rather than adding to it.
    ui_->surnameEdit->setFocus();
    ui_->surnameEdit->selectAll();
    if (const int index = ui_->genderBox->findText(gender);
        index >= 0 && gender != offeredGender_) {
        ui_->genderBox->setCurrentIndex(index);
    }
    offeredGender_ = gender;
    updateSuggestions(); // at once: the window has just been asked for
}

void NameSuggestionsWindow::hideEvent(QHideEvent* event) {
    saveChoices(*this, kChoicesGroup);
    QWidget::hideEvent(event);
}

void NameSuggestionsWindow::keepOneFixedCharacter() {
    // One character as the user sees it: a character beyond the Basic Multilingual Plane takes
    // two UTF-16 units, which a length limit would cut in half.
    const QStringList characters = charactersOf(ui_->fixedEdit->text());
    if (characters.size() > 1) {
        ui_->fixedEdit->setText(characters.front());
    }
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

void NameSuggestionsWindow::clearAdvice() {
    for (QPushButton* button : ui_->liftBar->findChildren<QPushButton*>()) {
        delete button;
    }
    ui_->liftBar->hide();
    ui_->noteLabel->hide();
}

void NameSuggestionsWindow::loadData() {
    if (suggester_) {
        return;
    }
    // Kept only once complete, so that a failed load is tried again next time.
    auto loaded = std::make_unique<SuggestionData>(loadSuggestionData(database_));
    suggester_ = std::make_unique<NameSuggester>(loaded->pool, loaded->lookup);
    describer_ =
        std::make_unique<NameDescriber>(loaded->lookup, loaded->pool, loaded->countedForms, rules_);
    data_ = std::move(loaded);
    model_->setSancaiVerdicts([this](const GbkString& key) {
        auto found = sancaiVerdicts_.find(key);
        if (found == sancaiVerdicts_.end()) {
            GbkString verdict;
            try {
                data_->lookup.findCombination(key);
                verdict = data_->lookup.field("JX");
            } catch (const Error&) {
                // A table without verdicts: the column shows the key alone.
            }
            data_->lookup.close();
            found = sancaiVerdicts_.emplace(key, verdict).first;
        }
        return found->second;
    });
}

SuggestionRequest NameSuggestionsWindow::currentRequest() const {
    SuggestionRequest request;
    request.surname = toGbk(ui_->surnameEdit->text());
    request.length = static_cast<std::size_t>(ui_->lengthBox->currentIndex()) + 1;
    request.gender = genderChoice(ui_->genderBox->currentIndex());
    request.fixed = toGbk(ui_->fixedEdit->text());
    request.fixedPosition =
        request.length == 1 ? 1 : static_cast<std::size_t>(ui_->positionBox->currentIndex()) + 1;
    request.excluded = toGbk(ui_->excludeEdit->text());
    request.goodGridsOnly = ui_->goodGridsCheck->isChecked();
    request.mixedTones = ui_->mixedTonesCheck->isChecked();
    request.classicsOnly = ui_->classicsCheck->isChecked();
    request.rules = rules_;
    request.favourableElements = birthChart_->favourableElements();
    return request;
}

void NameSuggestionsWindow::updateSuggestions() {
    updateTimer_.stop();
    clearAdvice();
    const QString surname = ui_->surnameEdit->text();
    if (const QString problem =
            typedSuggestionProblem(surname, ui_->fixedEdit->text(), ui_->excludeEdit->text());
        !problem.isEmpty()) {
        showProblem(problem);
        return;
    }
    try {
        loadData();
        if (const QString problem =
                suggestionDataProblem(surname, ui_->fixedEdit->text(), data_->lookup, rules_);
            !problem.isEmpty()) {
            showProblem(problem);
            return;
        }
        const SuggestionRequest request = currentRequest();
        SuggestionList list = suggester_->suggest(request);
        const std::size_t size = list.size();
        ui_->messageLabel->hide();
        model_->setSuggestions(std::move(list));
        ui_->suggestionTable->setColumnHidden(SuggestionTableModel::Elements,
                                              request.favourableElements.empty());
        fitColumns();
        QString count = u"共 %1 个名字"_s.arg(size);
        if (size > kListedNames) {
            count += u"，列出前 %1 个"_s.arg(kListedNames);
        }
        ui_->countLabel->setText(count);
        const QString fixed = trimmedAsRead(ui_->fixedEdit->text());
        if (!fixed.isEmpty() && ui_->excludeEdit->text().contains(fixed)) {
            ui_->noteLabel->setText(
                u"辈分字%1也写在不用的字里：每个名字仍然有它，只是另一个字不再用它。"_s.arg(
                    quoted(fixed)));
            ui_->noteLabel->show();
        }
        if (size == 0) {
            showLifts(request);
        }
    } catch (const Error& error) {
        showProblem(withShortQuotes(fromGbk(error.what())));
    }
}

void NameSuggestionsWindow::showLifts(const SuggestionRequest& request) {
    const std::vector<LiftedCount> lifts = liftsThatGiveNames(request, *suggester_);
    ui_->messageLabel->setText(lifts.empty()
                                   ? u"没有名字同时满足所有条件，只放宽一项也不够，请多放宽几项。"_s
                                   : u"没有名字同时满足所有条件。放宽下面任一项就有名字："_s);
    ui_->messageLabel->show();
    for (const LiftedCount& lifted : lifts) {
        const LiftButton& kind = *std::ranges::find(kLiftButtons, lifted.lift, &LiftButton::lift);
        QString caption = QString::fromUtf16(kind.caption).arg(lifted.names);
        if (lifted.lift == Lift::OtherPlace) {
            caption = caption.arg(ui_->positionBox->itemText(1 - ui_->positionBox->currentIndex()));
        }
        auto* button = new QPushButton(caption, ui_->liftBar);
        button->setObjectName(QString::fromUtf16(kind.objectName));
        connect(button, &QPushButton::clicked, this,
                [this, lift = lifted.lift] { applyLift(lift); });
        ui_->liftBar->layout()->addWidget(button);
    }
    ui_->liftBar->setVisible(!lifts.empty());
}

void NameSuggestionsWindow::applyLift(Lift lift) {
    switch (lift) {
    case Lift::OtherPlace:
        ui_->positionBox->setCurrentIndex(1 - ui_->positionBox->currentIndex());
        break;
    case Lift::AnyGrids:
        ui_->goodGridsCheck->setChecked(false);
        break;
    case Lift::AnyTones:
        ui_->mixedTonesCheck->setChecked(false);
        break;
    case Lift::NoExclusions:
        ui_->excludeEdit->clear();
        break;
    case Lift::AnyGender:
        ui_->genderBox->setCurrentIndex(2);
        break;
    case Lift::NoFixed:
        ui_->fixedEdit->clear();
        break;
    case Lift::AnySource:
        ui_->classicsCheck->setChecked(false);
        break;
    }
    updateSuggestions();
}

void NameSuggestionsWindow::showDetails() {
    const QModelIndex current = ui_->suggestionTable->currentIndex();
    if (!current.isValid() || !describer_ ||
        !ui_->suggestionTable->selectionModel()->isRowSelected(current.row())) {
        ui_->detailLabel->setText(kNoSelection);
        return;
    }
    try {
        QStringList lines;
        for (const FactLine& line :
             factLines(describeEntry(*describer_, entriesOf({current.row()}).front()))) {
            lines << line.label + u"："_s + line.value;
            if (line.label == u"天格"_s) {
                lines << kHeavenNote;
            }
        }
        ui_->detailLabel->setText(lines.join(u'\n'));
    } catch (const Error& error) {
        ui_->detailLabel->setText(fromGbk(error.what()));
    }
}

void NameSuggestionsWindow::showOrder() {
    const auto* header = ui_->suggestionTable->horizontalHeader();
    const int column = header->sortIndicatorSection();
    if (column == SuggestionTableModel::Score &&
        header->sortIndicatorOrder() == Qt::DescendingOrder) {
        ui_->orderLabel->setText(QString::fromUtf8(rankingOrderNote()));
        return;
    }
    ui_->orderLabel->setText(
        u"现按“%1”列排列（%2），所有名字一起排；再点列头倒过来，点“得分”列头回到推荐顺序。"_s.arg(
            model_->headerData(column, Qt::Horizontal).toString(),
            SuggestionTableModel::orderDescription(column, header->sortIndicatorOrder())));
}

void NameSuggestionsWindow::chooseRow(const QModelIndex& index) {
    if (!index.isValid()) {
        return;
    }
    emit nameChosen(model_->surnameAt(index.row()), model_->givenNameAt(index.row()),
                    ui_->genderBox->currentText());
}

bool NameSuggestionsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->suggestionTable->viewport() && event->type() == QEvent::Resize) {
        giveSpareWidthToMeaning();
    }
    if (watched == ui_->suggestionTable && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        copySelectedNames();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

std::vector<int> NameSuggestionsWindow::selectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : ui_->suggestionTable->selectionModel()->selectedRows()) {
        rows.push_back(index.row());
    }
    std::ranges::sort(rows); // in the order shown, not of selecting
    return rows;
}

std::vector<ShortlistEntry> NameSuggestionsWindow::entriesOf(const std::vector<int>& rows) const {
    std::vector<ShortlistEntry> entries;
    entries.reserve(rows.size());
    for (const int row : rows) {
        entries.push_back(
            {model_->surnameAt(row), model_->givenNameAt(row), ui_->genderBox->currentText()});
    }
    return entries;
}

void NameSuggestionsWindow::copySelectedNames() {
    QStringList names;
    for (const ShortlistEntry& entry : entriesOf(selectedRows())) {
        names << entry.fullName();
    }
    QGuiApplication::clipboard()->setText(names.join(u'\n'));
}

std::vector<NameDescription>
NameSuggestionsWindow::describe(const std::vector<ShortlistEntry>& entries) {
    loadData();
    std::vector<NameDescription> described;
    described.reserve(entries.size());
    for (const ShortlistEntry& entry : entries) {
        described.push_back(describeEntry(*describer_, entry));
    }
    return described;
}

void NameSuggestionsWindow::openShortlist() {
    if (shortlistWindow_ == nullptr) {
        const auto scoresOf = [this](const std::vector<ShortlistEntry>& entries) {
            std::vector<std::optional<int>> scores(entries.size());
            try {
                loadData();
            } catch (const Error&) {
                return scores; // the list shows the names without; 起名 says what is wrong
            }
            for (std::size_t i = 0; i < entries.size(); ++i) {
                try {
                    scores[i] = describe({entries[i]}).front().score;
                } catch (const Error&) {
                    // A name that no reading takes any more: shown without its score.
                }
            }
            return scores;
        };
        shortlistWindow_ = new ShortlistWindow(*shortlist_, *actions_, scoresOf, this);
        connect(shortlistWindow_, &ShortlistWindow::nameChosen, this,
                &NameSuggestionsWindow::nameChosen);
    }
    shortlistWindow_->show();
    shortlistWindow_->raise();
    shortlistWindow_->activateWindow();
}

} // namespace wuge
