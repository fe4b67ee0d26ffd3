#include "shortlist_window.h"

#include "close_keys.h"
#include "error_box.h"
#include "keep_on_screen.h"
#include "name_actions.h"
#include "shortlist.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace wuge {

using namespace Qt::Literals::StringLiterals;

namespace {

enum Column { NameColumn, GenderColumn, ScoreColumn, ColumnCount };

QPushButton* button(const QString& name, const QString& text, QWidget* parent) {
    auto* made = new QPushButton(text, parent);
    made->setObjectName(name);
    return made;
}

} // namespace

ShortlistWindow::ShortlistWindow(Shortlist& shortlist, NameActions& actions, Scores scores,
                                 QWidget* parent)
    : QWidget(parent, Qt::Window), shortlist_(shortlist), actions_(actions),
      scores_(std::move(scores)), table_(new QTableWidget(this)), countLabel_(new QLabel(this)),
      compareButton_(button(u"compareButton"_s, u"比较"_s, this)),
      removeButton_(button(u"removeButton"_s, u"移除"_s, this)),
      csvButton_(button(u"csvButton"_s, u"导出 CSV…"_s, this)),
      pdfButton_(button(u"pdfButton"_s, u"导出 PDF…"_s, this)),
      savedLabel_(NameActions::makeSavedLine(*this)), undoBar_(new QWidget(this)),
      undoLabel_(new QLabel(undoBar_)) {
    setObjectName(u"shortlistWindow"_s);
    setWindowTitle(u"收藏夹"_s);
    table_->setObjectName(u"shortlistTable"_s);
    table_->setColumnCount(ColumnCount);
    table_->setHorizontalHeaderLabels({u"姓名"_s, u"性别"_s, u"得分"_s});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    countLabel_->setObjectName(u"countLabel"_s);
    countLabel_->setTextFormat(Qt::PlainText);
    compareButton_->setToolTip(u"选两到四个名字，并排比较。"_s);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {compareButton_, removeButton_, csvButton_, pdfButton_}) {
        buttons->addWidget(b);
    }
    buttons->addStretch();
    // The status line after a removal, with the way back.
    undoBar_->setObjectName(u"undoBar"_s);
    undoLabel_->setTextFormat(Qt::PlainText);
    auto* undoButton = button(u"undoButton"_s, u"撤销"_s, undoBar_);
    undoButton->setToolTip(u"把刚移除的名字放回收藏夹（Ctrl+Z）"_s);
    auto* undoLine = new QHBoxLayout(undoBar_);
    undoLine->setContentsMargins(0, 0, 0, 0);
    undoLine->addWidget(undoLabel_);
    undoLine->addWidget(undoButton);
    undoLine->addStretch();
    auto* undo = new QAction(this);
    undo->setShortcut(QKeySequence::Undo);
    addAction(undo);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(countLabel_);
    layout->addWidget(table_);
    layout->addLayout(buttons);
    layout->addWidget(savedLabel_);
    layout->addWidget(undoBar_);

    connect(&shortlist, &Shortlist::changed, this, &ShortlistWindow::refill);
    connect(table_, &QTableWidget::itemSelectionChanged, this, &ShortlistWindow::selectionChanged);
    connect(table_, &QTableWidget::activated, this, [this](const QModelIndex& index) {
        const ShortlistEntry& entry =
            shortlist_.entries().at(static_cast<std::size_t>(index.row()));
        emit nameChosen(entry.surname, entry.givenName, entry.gender);
    });
    connect(compareButton_, &QPushButton::clicked, this,
            guarded([this] { actions_.compare(selectedEntries()); }));
    connect(removeButton_, &QPushButton::clicked, this, guarded([this] { removeSelected(); }));
    const auto undoRemove = guarded([this] { shortlist_.undoRemove(); });
    connect(undoButton, &QPushButton::clicked, this, undoRemove);
    connect(undo, &QAction::triggered, this, undoRemove);
    connect(csvButton_, &QPushButton::clicked, this, guarded([this] {
                NameActions::showSaved(*savedLabel_, actions_.exportCsv(shortlist_.entries()));
            }));
    connect(pdfButton_, &QPushButton::clicked, this, guarded([this] {
                NameActions::showSaved(*savedLabel_, actions_.exportPdf(shortlist_.entries()));
            }));
    table_->installEventFilter(this);
    closeByKeyboard(*this);
    resize(420, 480);
    keepOnScreen(*this);
    refill();
}

bool ShortlistWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Delete)) {
        guarded([this] { removeSelected(); })();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ShortlistWindow::refill() {
    const auto& entries = shortlist_.entries();
    const std::vector<std::optional<int>> scores = scores_(entries);
    table_->setRowCount(static_cast<int>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ShortlistEntry& entry = entries[i];
        const std::optional<int>& score = scores.at(i);
        const QStringList cells{entry.fullName(), entry.gender,
                                score ? QString::number(*score) : u"—"_s};
        for (int column = 0; column < ColumnCount; ++column) {
            table_->setItem(static_cast<int>(i), column, new QTableWidgetItem(cells[column]));
        }
    }
    countLabel_->setText(
        entries.empty()
            ? u"还没有收藏的名字：在起名的名单里点星号或按 Ctrl+D。"_s
            : u"收藏了 %1 个名字。选两到四个可以比较；双击在主窗口查看。"_s.arg(entries.size()));
    for (QPushButton* b : {csvButton_, pdfButton_}) {
        b->setEnabled(!entries.empty());
    }
    const std::size_t removed = shortlist_.undoableRemovals();
    undoLabel_->setText(u"已移除 %1 个名字。"_s.arg(removed));
    undoBar_->setVisible(removed > 0);
    selectionChanged();
}

std::vector<ShortlistEntry> ShortlistWindow::selectedEntries() const {
    QModelIndexList rows = table_->selectionModel()->selectedRows();
    std::ranges::sort(rows, {}, &QModelIndex::row);
    std::vector<ShortlistEntry> entries;
    for (const QModelIndex& index : rows) {
        entries.push_back(shortlist_.entries().at(static_cast<std::size_t>(index.row())));
    }
    return entries;
}

void ShortlistWindow::selectionChanged() {
    const std::size_t selected = selectedEntries().size();
    compareButton_->setEnabled(NameActions::canCompare(selected));
    removeButton_->setEnabled(selected > 0);
}

void ShortlistWindow::removeSelected() {
    shortlist_.remove(selectedEntries());
}

} // namespace wuge
