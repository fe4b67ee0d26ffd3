#pragma once

#include "naming/suggestion_list.h"

#include <QAbstractTableModel>
#include <vector>

namespace wuge {

// The suggested names as table rows: 姓名, 拼音, 得分, the five verdicts and 三才. Rows come in
// ranked order; sorting by a column reorders them, and sorting by 得分 in descending order
// brings back the ranked order.
class SuggestionTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Name, Pinyin, Score, Heaven, Person, Earth, Outer, Total, Sancai, ColumnCount };

    explicit SuggestionTableModel(QObject* parent = nullptr);

    // Replaces the rows with these names, given in ranked order.
    void setSuggestions(std::vector<Suggestion> suggestions);
    const Suggestion& suggestionAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    struct Row {
        Suggestion suggestion;
        std::size_t rank; // place in the ranked order
    };
    QVariant cell(const Row& row, int column) const;

    std::vector<Row> rows_;
};

} // namespace wuge
