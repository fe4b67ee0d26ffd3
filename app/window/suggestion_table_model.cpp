#include "suggestion_table_model.h"

#include "app/common/qt_text.h"

#include <algorithm>

namespace wuge {

using namespace Qt::Literals::StringLiterals;

SuggestionTableModel::SuggestionTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void SuggestionTableModel::setSuggestions(std::vector<Suggestion> suggestions) {
    beginResetModel();
    rows_.clear();
    rows_.reserve(suggestions.size());
    for (std::size_t rank = 0; rank < suggestions.size(); ++rank) {
        rows_.push_back({std::move(suggestions[rank]), rank});
    }
    endResetModel();
}

const Suggestion& SuggestionTableModel::suggestionAt(int row) const {
    return rows_.at(static_cast<std::size_t>(row)).suggestion;
}

int SuggestionTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int SuggestionTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SuggestionTableModel::cell(const Row& row, int column) const {
    const Suggestion& s = row.suggestion;
    switch (column) {
    case Name:
        return fromGbk(s.fullName);
    case Pinyin:
        return QString::fromStdString(s.pinyin);
    case Score:
        return s.score.score;
    case Sancai:
        return fromGbk(s.score.sancaiKey);
    default:
        return fromGbk(s.score.verdicts.at(static_cast<std::size_t>(column - Heaven)));
    }
}

QVariant SuggestionTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) {
        return {};
    }
    return cell(rows_.at(static_cast<std::size_t>(index.row())), index.column());
}

QVariant SuggestionTableModel::headerData(int section, Qt::Orientation orientation,
                                          int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    static const QStringList headers{u"姓名"_s, u"拼音"_s, u"得分"_s, u"天格"_s, u"人格"_s,
                                     u"地格"_s, u"外格"_s, u"总格"_s, u"三才"_s};
    return headers.value(section);
}

void SuggestionTableModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= ColumnCount) {
        return;
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<std::size_t> oldRank;
    for (const QModelIndex& index : before) {
        oldRank.push_back(rows_[static_cast<std::size_t>(index.row())].rank);
    }
    // Scores sort by the ranking itself (descending is the ranked order); other columns by
    // their text, ties kept in ranked order.
    const bool descending = order == Qt::DescendingOrder;
    std::ranges::sort(rows_, [&](const Row& a, const Row& b) {
        if (column == Score) {
            return descending ? a.rank < b.rank : a.rank > b.rank;
        }
        const int compared =
            QString::compare(cell(a, column).toString(), cell(b, column).toString());
        if (compared != 0) {
            return descending ? compared > 0 : compared < 0;
        }
        return a.rank < b.rank;
    });
    QModelIndexList after;
    for (qsizetype i = 0; i < before.size(); ++i) {
        const auto found =
            std::ranges::find(rows_, oldRank[static_cast<std::size_t>(i)], &Row::rank);
        after << index(static_cast<int>(found - rows_.begin()), before[i].column());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace wuge
