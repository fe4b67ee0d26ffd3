#pragma once

#include "naming/suggestion_list.h"
#include "pinyin_order.h"

#include <QAbstractTableModel>
#include <QString>
#include <functional>
#include <vector>

namespace wuge {

class Shortlist;

// The suggested names as table rows: the shortlist star, 姓名, 拼音, 得分, the five verdicts,
// 三才 with its verdict, 寓意 and 出处 (a tooltip on each of the last two gives the whole text).
// The table shows the first names of the whole list in the order chosen: ranked (得分 descending)
// unless a column header has been clicked, and a sort always orders the whole list, not only the
// names shown.
class SuggestionTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // In the order shown. A column has its header and tooltip in the table kColumns (.cpp), its
    // cell in cell() and its sort key in sortKey() (pinyin's order apart): a line in each.
    enum Column {
        Star,
        Name,
        Pinyin,
        Score,
        Heaven,
        Person,
        Earth,
        Outer,
        Total,
        Sancai,
        Meaning,
        Elements, // shown while 起名 goes by a birth chart
        Source,
        ColumnCount
    };

    // The verdict of a three-talents key, empty where unknown.
    using SancaiVerdicts = std::function<GbkString(const GbkString& key)>;

    // `shownRows`: how many names of the list the table shows at most.
    SuggestionTableModel(const Shortlist& shortlist, std::size_t shownRows, QObject* parent);

    // What comes first when the list is sorted by `column` in `order` (从吉到凶, 从 a 到 z).
    static QString orderDescription(int column, Qt::SortOrder order);

    // Where the 三才 column finds the verdicts of its keys; none until this is set.
    void setSancaiVerdicts(SancaiVerdicts verdictOf);

    // Replaces the names, given in ranked order.
    void setSuggestions(SuggestionList list);
    std::size_t listSize() const { return list_.size(); }

    const Suggestion& suggestionAt(int row) const;
    QString surnameAt(int row) const;
    QString givenNameAt(int row) const;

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
        QString surname;
        QString givenName;
    };
    QVariant cell(const Row& row, int column) const;
    QVariant tip(const Row& row, int column) const;
    std::string sortKey(const Suggestion& suggestion, int column) const;
    std::vector<std::size_t> shownRanks();
    void fillRows();

    const Shortlist& shortlist_;
    const std::size_t shownRows_;
    SuggestionList list_;
    std::vector<Row> rows_;
    int sortColumn_ = Score;
    Qt::SortOrder sortOrder_ = Qt::DescendingOrder;
    PinyinOrder pinyinOrder_;
    SancaiVerdicts sancaiVerdictOf_;
};

} // namespace wuge
