#include "compare_window.h"

#include "close_keys.h"
#include "keep_on_screen.h"
#include "name_facts_text.h"

#include <QAction>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace wuge {

using namespace Qt::Literals::StringLiterals;

CompareWindow::CompareWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), table_(new QTableWidget(this)) {
    setObjectName(u"compareWindow"_s);
    setWindowTitle(u"比较名字"_s);
    table_->setObjectName(u"compareTable"_s);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setFocusPolicy(Qt::NoFocus); // nothing to pick in it: no current cell drawn
    table_->setTabKeyNavigation(false);
    table_->setWordWrap(true);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    closeByKeyboard(*this);
    resize(720, 480);
    keepOnScreen(*this);
}

void CompareWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Long lines (a source) wrap: the rows follow the columns' new widths, which the table
    // takes only once the event has been handled.
    QMetaObject::invokeMethod(table_, &QTableView::resizeRowsToContents, Qt::QueuedConnection);
}

void CompareWindow::showNames(const std::vector<NameDescription>& names) {
    std::vector<std::vector<FactLine>> lines(names.size());
    std::ranges::transform(names, lines.begin(), factLines);
    // The lines that at least one of the names has; the name itself heads its column.
    QStringList labels;
    for (const QString& label : factLabels()) {
        const bool shown = std::ranges::any_of(
            lines, [&](const auto& name) { return !factValue(name, label).isEmpty(); });
        if (shown && label != u"姓名"_s) {
            labels << label;
        }
    }
    table_->clear();
    table_->setColumnCount(static_cast<int>(names.size()));
    table_->setRowCount(static_cast<int>(labels.size()));
    table_->setVerticalHeaderLabels(labels);
    QStringList headers;
    for (std::size_t column = 0; column < names.size(); ++column) {
        headers << QString::fromStdString(names[column].surname + names[column].givenName);
        for (qsizetype row = 0; row < labels.size(); ++row) {
            table_->setItem(static_cast<int>(row), static_cast<int>(column),
                            new QTableWidgetItem(factValue(lines[column], labels[row])));
        }
    }
    table_->setHorizontalHeaderLabels(headers);
    QMetaObject::invokeMethod(table_, &QTableView::resizeRowsToContents, Qt::QueuedConnection);
    show();
    raise();
    activateWindow();
}

} // namespace wuge
