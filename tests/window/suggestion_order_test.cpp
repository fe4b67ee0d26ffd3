#include "app/window/pinyin_order.h"
#include "app/window/shortlist.h"
#include "app/window/suggestion_table_model.h"
#include "naming/name_suggester.h"
#include "refdata/suggestion_data.h"
#include "tests/support/name_pool_fixture.h"

#include <QPersistentModelIndex>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace wuge::testing {

using namespace Qt::Literals::StringLiterals;

namespace {

using Model = SuggestionTableModel;

QStringList shownNames(const Model& model) {
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row) {
        names << model.index(row, Model::Name).data().toString();
    }
    return names;
}

} // namespace

class SuggestionOrderTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        database_ = std::make_unique<FixtureDatabase>();
        addNamePool(*database_);
        data_ = std::make_unique<SuggestionData>(
            loadSuggestionData({database_->path().string(), kFixturePassword}));
        suggester_ = std::make_unique<NameSuggester>(data_->pool, data_->lookup);
    }
    void cleanupTestCase() {
        suggester_.reset();
        data_.reset();
        database_.reset();
    }

    // Pinyin as a dictionary orders it: letters first (ü after u), then tones 1 to 4 and the
    // neutral tone last, syllable group by group.
    void pinyinOrder_data() {
        QTest::addColumn<QString>("earlier");
        QTest::addColumn<QString>("later");
        QTest::newRow("vowel-initial syllable before z") << u"lǐ àn àn"_s << u"lǐ zhì"_s;
        QTest::newRow("tone 2 before tone 3") << u"lí"_s << u"lǐ"_s;
        QTest::newRow("neutral tone last") << u"lì"_s << u"li"_s;
        QTest::newRow("a syllable before a longer one") << u"lǐ"_s << u"lín"_s;
        QTest::newRow("u before ü") << u"lù"_s << u"lǘ"_s;
        QTest::newRow("lü before luan") << u"lǚ"_s << u"luán"_s;
        QTest::newRow("luan before lüe") << u"luán"_s << u"lüè"_s;
        QTest::newRow("lüe before lun") << u"lüè"_s << u"lún"_s;
        QTest::newRow("e before ê") << u"è"_s << u"ê̄"_s;
        QTest::newRow("second group decides") << u"wáng gāng jìng"_s << u"wáng gāng míng"_s;
        QTest::newRow("fewer groups first") << u"wáng jìng"_s << u"wáng jìng gāng"_s;
        QTest::newRow("upper case as lower") << u"Ān"_s << u"án"_s;
    }
    void pinyinOrder() {
        QFETCH(QString, earlier);
        QFETCH(QString, later);
        PinyinOrder order;
        const PinyinOrder::Key first = order.key(earlier.toStdString());
        const PinyinOrder::Key second = order.key(later.toStdString());
        QVERIFY(PinyinOrder::less(first, second));
        QVERIFY(!PinyinOrder::less(second, first));
    }

    // A mark written as a combining character orders as the precomposed letter.
    void combiningMarksAsPrecomposed() {
        PinyinOrder order;
        const auto same = [&order](const char* a, const char* b) {
            return !PinyinOrder::less(order.key(a), order.key(b)) &&
                   !PinyinOrder::less(order.key(b), order.key(a));
        };
        QVERIFY(same("a\u0304n", "ān"));
        QVERIFY(same("lu\u0308\u0300", "lǜ"));
        QVERIFY(!same("lu\u0300", "lǜ"));
    }

    // A sort orders the whole list, not only the names the table shows. The fixture's 22 names
    // for 王 are shown five at a time; the first five in pinyin order are not the first five by
    // rank, and the last five by score are the last five ranked.
    void sortTakesTheWholeList_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("pinyin") << int(Model::Pinyin) << int(Qt::AscendingOrder)
                                << QStringList{u"王刚华"_s, u"王刚佳"_s, u"王刚明"_s, u"王刚文"_s,
                                               u"王华刚"_s};
        QTest::newRow("pinyin backwards")
            << int(Model::Pinyin) << int(Qt::DescendingOrder)
            << QStringList{u"王文静"_s, u"王文佳"_s, u"王文刚"_s, u"王婷佳"_s, u"王明佳"_s};
        QTest::newRow("name by its pinyin")
            << int(Model::Name) << int(Qt::AscendingOrder)
            << QStringList{u"王刚华"_s, u"王刚佳"_s, u"王刚明"_s, u"王刚文"_s, u"王华刚"_s};
        QTest::newRow("score, lowest first")
            << int(Model::Score) << int(Qt::AscendingOrder)
            << QStringList{u"王文刚"_s, u"王刚佳"_s, u"王佳刚"_s, u"王华刚"_s, u"王文佳"_s};
        QTest::newRow("ranked") << int(Model::Score) << int(Qt::DescendingOrder)
                                << QStringList{u"王静华"_s, u"王佳明"_s, u"王静佳"_s, u"王静文"_s,
                                               u"王佳华"_s};
    }
    void sortTakesTheWholeList() {
        QFETCH(int, column);
        QFETCH(int, order);
        QFETCH(QStringList, shown);
        QTemporaryDir folder;
        Shortlist shortlist(folder.filePath(u"shortlist.json"_s));
        Model model(shortlist, 5, nullptr);
        model.setSuggestions(suggester_->suggest(request()));
        QCOMPARE(model.listSize(), 22u);
        model.sort(column, Qt::SortOrder(order));
        QCOMPARE(shownNames(model), shown);
    }

    // A grid column puts the best verdicts first in ascending order, the worst in descending.
    void verdictsSortBestFirst() {
        QTemporaryDir folder;
        Shortlist shortlist(folder.filePath(u"shortlist.json"_s));
        Model model(shortlist, 5, nullptr);
        SuggestionRequest anyGrids = request();
        anyGrids.goodGridsOnly = false;
        model.setSuggestions(suggester_->suggest(anyGrids));
        for (const auto& [order, verdict] :
             {std::pair{Qt::AscendingOrder, u"吉"_s}, {Qt::DescendingOrder, u"凶"_s}}) {
            model.sort(Model::Person, order);
            for (int row = 0; row < model.rowCount(); ++row) {
                QCOMPARE(model.index(row, Model::Person).data().toString(), verdict);
            }
        }
    }

    // Sorting by the star brings the kept names forward, however far down they are ranked.
    void starSortBringsKeptNamesForward() {
        QTemporaryDir folder;
        Shortlist shortlist(folder.filePath(u"shortlist.json"_s));
        shortlist.toggle({{u"王"_s, u"文佳"_s, u"不限"_s}});
        Model model(shortlist, 5, nullptr);
        model.setSuggestions(suggester_->suggest(request()));
        model.sort(Model::Star, Qt::AscendingOrder);
        QCOMPARE(shownNames(model).front(), u"王文佳"_s);
        QCOMPARE(model.index(0, Model::Star).data().toString(), u"★"_s);
        QCOMPARE(model.index(1, Model::Star).data().toString(), u"☆"_s);
    }

    // A selected name keeps its selection through a sort, or loses it when the sort takes it
    // out of view.
    void selectionFollowsItsName() {
        QTemporaryDir folder;
        Shortlist shortlist(folder.filePath(u"shortlist.json"_s));
        Model model(shortlist, 5, nullptr);
        model.setSuggestions(suggester_->suggest(request()));
        const QPersistentModelIndex first(model.index(0, Model::Name));  // 王静华
        const QPersistentModelIndex fourth(model.index(1, Model::Name)); // 王佳明
        model.sort(Model::Pinyin, Qt::DescendingOrder);
        QVERIFY(!first.isValid());
        QVERIFY(!fourth.isValid());
        model.sort(Model::Score, Qt::DescendingOrder);
        const QPersistentModelIndex again(model.index(2, Model::Name)); // 王静佳
        model.sort(Model::Score, Qt::AscendingOrder);
        QVERIFY(!again.isValid());
        model.sort(Model::Name, Qt::AscendingOrder);
        const QPersistentModelIndex kept(model.index(4, Model::Name)); // 王刚明
        model.sort(Model::Pinyin, Qt::AscendingOrder);
        QCOMPARE(kept.row(), 4);
        model.sort(Model::Score, Qt::DescendingOrder);
        QVERIFY(!kept.isValid());
    }

private:
    static SuggestionRequest request() {
        SuggestionRequest request;
        request.surname = utf8ToGbk("王");
        return request;
    }

    std::unique_ptr<FixtureDatabase> database_;
    std::unique_ptr<SuggestionData> data_;
    std::unique_ptr<NameSuggester> suggester_;
};

int runSuggestionOrderTests(int argc, char** argv) {
    SuggestionOrderTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace wuge::testing

#include "suggestion_order_test.moc"
