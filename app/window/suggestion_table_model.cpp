#include "suggestion_table_model.h"

#include "app/common/qt_text.h"
#include "shortlist.h"

#include <QTextDocument>
#include <algorithm>
#include <array>

namespace wuge {

using namespace Qt::Literals::StringLiterals;

namespace {

struct ColumnText {
    const char16_t* header;
    const char16_t* tip;
    const char16_t* ascending; // what comes first in each order, as the line under the list says
    const char16_t* descending;
};

constexpr std::array<ColumnText, SuggestionTableModel::ColumnCount> kColumns{{
    {u"☆", u"收藏：点星号、按 Ctrl+D 或用右键菜单，把名字放进收藏夹，再点一次取消。", u"收藏的在前",
     u"未收藏的在前"},
    {u"姓名", u"姓和名连起来的全名。", u"按拼音从 a 到 z", u"按拼音从 z 到 a"},
    {u"拼音", u"全名的普通话读音，带声调。", u"从 a 到 z", u"从 z 到 a"},
    {u"得分",
     u"0 到 100 分。天格、人格、地格、外格、总格和三才各按吉凶折成分数，再加权相加：人格、"
     u"总格、三才分量最重，地格次之，天格、外格最轻。全部大吉才是 100 分。",
     u"从低到高", u"从高到低"},
    {u"天格", u"由姓的笔画推出的数，算是祖上传下来的，一般认为对本人影响最小。", u"从吉到凶",
     u"从凶到吉"},
    {u"人格", u"姓的末字与名的首字笔画相加，是整个名字的核心，看一生的主要运势。", u"从吉到凶",
     u"从凶到吉"},
    {u"地格", u"由名的笔画推出的数，多用来看少年到中年以前的境况。", u"从吉到凶", u"从凶到吉"},
    {u"外格", u"由姓名首尾的笔画推出的数，看与外人的往来和得到的助力。", u"从吉到凶", u"从凶到吉"},
    {u"总格", u"姓与名全部笔画的和，多用来看中年以后的运势。", u"从吉到凶", u"从凶到吉"},
    {u"三才",
     u"天格、人格、地格的尾数各归一种五行（1、2 木，3、4 火，5、6 土，7、8 金，9、0 水），"
     u"三者依次相生为好，相克为差。",
     u"从吉到凶", u"从凶到吉"},
    {u"寓意", u"名字里每个字的寓意，先第一个字，后第二个字。", u"按寓意的文字排",
     u"按寓意的文字倒排"},
    {u"五行",
     u"名字里每个字的五行（按字的偏旁和字义定），先第一个字，后第二个字；问号是定不了的字。"
     u"按生辰八字起名时才显示。",
     u"按五行排", u"按五行倒排"},
    {u"出处", u"名字出自的诗文：诗经、楚辞、唐诗或宋词的一句，两个字依次出现在同一句里。",
     u"有出处的在前", u"没有出处的在前"},
}};

// 寓意 of each character, one after the other.
QString meaningsOf(const Suggestion& s) {
    QStringList meanings;
    for (const std::string& meaning : s.meanings) {
        meanings.append(QString::fromStdString(meaning));
    }
    return meanings.join(u"；"_s);
}

// The element of each character, one after the other; ? where none is placed.
QString elementsOf(const Suggestion& s) {
    QString elements;
    for (const std::string& element : s.elements) {
        elements += element.empty() ? u"?"_s : QString::fromStdString(element);
    }
    return elements;
}

// Verdicts from best to worst; a sort by a grid column puts the best first in ascending order.
constexpr std::array<const char*, 5> kVerdictsBestFirst{"大吉", "吉", "半吉", "凶", "大凶"};

std::string verdictKey(const GbkString& verdict) {
    static const std::array<GbkString, 5> verdicts = [] {
        std::array<GbkString, 5> gbk;
        std::ranges::transform(kVerdictsBestFirst, gbk.begin(),
                               [](const char* v) { return utf8ToGbk(v); });
        return gbk;
    }();
    const auto found = std::ranges::find(verdicts, verdict);
    return std::string(1, static_cast<char>('0' + (found - verdicts.begin())));
}

// The ranks of the first `shown` names of the whole list in the order of their keys (`keyOf`
// the key of the name at a rank); ties keep the ranked order in either direction.
template <typename KeyOf, typename Less>
std::vector<std::size_t> firstRanksBy(const SuggestionList& list, std::size_t shown,
                                      bool descending, KeyOf keyOf, Less less) {
    using Key = decltype(keyOf(std::size_t{}));
    std::vector<std::pair<Key, std::size_t>> keyed;
    keyed.reserve(list.size());
    for (std::size_t rank = 0; rank < list.size(); ++rank) {
        keyed.emplace_back(keyOf(rank), rank);
    }
    const auto end = keyed.begin() + static_cast<std::ptrdiff_t>(shown);
    std::partial_sort(keyed.begin(), end, keyed.end(), [&](const auto& a, const auto& b) {
        if (less(a.first, b.first) || less(b.first, a.first)) {
            return descending ? less(b.first, a.first) : less(a.first, b.first);
        }
        return a.second < b.second;
    });
    std::vector<std::size_t> ranks(shown);
    std::transform(keyed.begin(), end, ranks.begin(), [](const auto& k) { return k.second; });
    return ranks;
}

GbkString surnameOf(const Suggestion& suggestion) {
    return suggestion.fullName.substr(0, suggestion.fullName.size() - suggestion.givenName.size());
}

} // namespace

SuggestionTableModel::SuggestionTableModel(const Shortlist& shortlist, std::size_t shownRows,
                                           QObject* parent)
    : QAbstractTableModel(parent), shortlist_(shortlist), shownRows_(shownRows),
      sancaiVerdictOf_([](const GbkString&) { return GbkString(); }) {
    connect(&shortlist, &Shortlist::changed, this, [this] {
        if (!rows_.empty()) {
            emit dataChanged(index(0, Star), index(rowCount() - 1, Star));
        }
    });
}

void SuggestionTableModel::setSuggestions(SuggestionList list) {
    beginResetModel();
    list_ = std::move(list);
    fillRows();
    endResetModel();
}

const Suggestion& SuggestionTableModel::suggestionAt(int row) const {
    return rows_.at(static_cast<std::size_t>(row)).suggestion;
}

QString SuggestionTableModel::surnameAt(int row) const {
    return rows_.at(static_cast<std::size_t>(row)).surname;
}

QString SuggestionTableModel::givenNameAt(int row) const {
    return rows_.at(static_cast<std::size_t>(row)).givenName;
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
    case Star:
        return shortlist_.contains(row.surname, row.givenName) ? u"★"_s : u"☆"_s;
    case Name:
        return row.surname + row.givenName;
    case Pinyin:
        return QString::fromStdString(s.pinyin);
    case Score:
        return s.score.score;
    case Sancai:
        return u"%1　%2"_s.arg(fromGbk(s.score.sancaiKey),
                               fromGbk(sancaiVerdictOf_(s.score.sancaiKey)));
    case Meaning:
        return meaningsOf(s);
    case Elements:
        return elementsOf(s);
    case Source:
        return s.source ? QString::fromStdString(s.source->collection + "·" + s.source->title)
                        : QString();
    default:
        return fromGbk(s.score.verdicts.at(static_cast<std::size_t>(column - Heaven)));
    }
}

QVariant SuggestionTableModel::tip(const Row& row, int column) const {
    const Suggestion& s = row.suggestion;
    if (column == Meaning) {
        QStringList lines;
        for (std::size_t i = 0; i < s.meanings.size(); ++i) {
            lines.append(row.givenName.mid(static_cast<qsizetype>(i), 1) + u"："_s +
                         QString::fromStdString(s.meanings[i]));
        }
        return lines.join(u'\n');
    }
    if (column == Source && s.source) {
        const std::string author = s.source->author.empty() ? "" : "（" + s.source->author + "）";
        return QString::fromStdString(s.source->collection + "·" + s.source->title + author + "\n" +
                                      s.source->line);
    }
    return {};
}

QVariant SuggestionTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    if (role == Qt::TextAlignmentRole && index.column() == Star) {
        return Qt::AlignCenter;
    }
    if (role == Qt::ToolTipRole) {
        // Qt takes a tooltip that looks like markup as rich text; the data file's texts are
        // shown as they are.
        const QString text =
            tip(rows_.at(static_cast<std::size_t>(index.row())), index.column()).toString();
        return text.isEmpty() ? QVariant() : Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    return cell(rows_.at(static_cast<std::size_t>(index.row())), index.column());
}

QVariant SuggestionTableModel::headerData(int section, Qt::Orientation orientation,
                                          int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    const ColumnText& text = kColumns.at(static_cast<std::size_t>(section));
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromUtf16(text.header);
    case Qt::ToolTipRole:
        return QString::fromUtf16(text.tip);
    case Qt::InitialSortOrderRole:
        // A first click on a header puts the best first, whatever the previous column's order:
        // the highest score, the best verdict, the kept names, pinyin from a.
        return section == Score ? Qt::DescendingOrder : Qt::AscendingOrder;
    default:
        return {};
    }
}

std::string SuggestionTableModel::sortKey(const Suggestion& s, int column) const {
    switch (column) {
    case Star: // kept names first
        return shortlist_.contains(fromGbk(surnameOf(s)), fromGbk(s.givenName)) ? "0" : "1";
    case Sancai: // the verdict first, then the elements
        return verdictKey(sancaiVerdictOf_(s.score.sancaiKey)) + gbkToUtf8(s.score.sancaiKey);
    case Meaning:
        return meaningsOf(s).toStdString();
    case Elements:
        return elementsOf(s).toStdString();
    case Source: // names with a source first, the earlier collection first
        return s.source ? "0" + s.source->collection + s.source->title : "1";
    default:
        return verdictKey(s.score.verdicts.at(static_cast<std::size_t>(column - Heaven)));
    }
}

void SuggestionTableModel::setSancaiVerdicts(SancaiVerdicts verdictOf) {
    beginResetModel();
    sancaiVerdictOf_ = std::move(verdictOf);
    endResetModel();
}

QString SuggestionTableModel::orderDescription(int column, Qt::SortOrder order) {
    if (column < 0 || column >= ColumnCount) {
        return {};
    }
    const ColumnText& text = kColumns.at(static_cast<std::size_t>(column));
    return QString::fromUtf16(order == Qt::AscendingOrder ? text.ascending : text.descending);
}

std::vector<std::size_t> SuggestionTableModel::shownRanks() {
    const std::size_t size = list_.size();
    const std::size_t shown = std::min(size, shownRows_);
    const bool descending = sortOrder_ == Qt::DescendingOrder;
    if (sortColumn_ == Score) {
        // The ranking itself: descending is the ranked order.
        std::vector<std::size_t> ranks(shown);
        for (std::size_t i = 0; i < shown; ++i) {
            ranks[i] = descending ? i : size - 1 - i;
        }
        return ranks;
    }
    if (sortColumn_ == Name || sortColumn_ == Pinyin) {
        // Only the pinyin of each name: making whole suggestions would take most of the time.
        return firstRanksBy(
            list_, shown, descending,
            [this](std::size_t rank) { return pinyinOrder_.key(list_.pinyinAt(rank)); },
            PinyinOrder::less);
    }
    return firstRanksBy(
        list_, shown, descending,
        [this](std::size_t rank) { return sortKey(list_.at(rank), sortColumn_); }, std::less<>());
}

void SuggestionTableModel::fillRows() {
    rows_.clear();
    for (const std::size_t rank : shownRanks()) {
        Suggestion suggestion = list_.at(rank);
        QString surname = fromGbk(surnameOf(suggestion));
        QString givenName = fromGbk(suggestion.givenName);
        rows_.push_back({std::move(suggestion), rank, std::move(surname), std::move(givenName)});
    }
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
    sortColumn_ = column;
    sortOrder_ = order;
    fillRows();
    // A name that the new order no longer shows loses its selection.
    QModelIndexList after;
    for (qsizetype i = 0; i < before.size(); ++i) {
        const auto found =
            std::ranges::find(rows_, oldRank[static_cast<std::size_t>(i)], &Row::rank);
        after << (found == rows_.end()
                      ? QModelIndex()
                      : index(static_cast<int>(found - rows_.begin()), before[i].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace wuge
