#include "app/common/qt_text.h"
#include "app/window/compare_window.h"
#include "app/window/name_export.h"
#include "app/window/name_facts_text.h"
#include "naming/name_fact_lines.h"
#include "reading/error.h"

#include <QFile>
#include <QHeaderView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace wuge::testing {

using namespace Qt::Literals::StringLiterals;

namespace {

// 李 7 with 小 3 and 龙 16 under the program's rules: heaven 8, person 10, earth 19, outer 16,
// total 26.
NameDescription liXiaolong() {
    NameDescription name;
    name.surname = "李";
    name.givenName = "小龙";
    name.gender = "男";
    name.pinyin = "lǐ xiǎo lóng";
    name.score = 58;
    name.grids = {8, 10, 19, 16, 26};
    name.verdicts = {"吉", "凶", "凶", "大吉", "凶"};
    name.sancaiKey = "金水水";
    name.sancaiVerdict = "凶";
    name.strokes = {{"李", 7, {}}, {"小", 3, {}}, {"龙", 16, "龍"}};
    return name;
}

NameDescription withMeaningsAndSource() {
    NameDescription name = liXiaolong();
    name.meanings = {"小巧", "腾飞,\"祥瑞\""};
    name.source = ClassicLine{"唐诗", "望岳", "杜甫", "会当凌绝顶，一览众山小。"};
    return name;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class NameFactsTest : public QObject {
    Q_OBJECT

private slots:
    // 寓意 and 出处 show where the name has them and are left out where it has not; so is
    // 性别 for a name found for no gender.
    void linesShowWhatIsKnown_data() {
        QTest::addColumn<bool>("full");
        QTest::addColumn<QStringList>("lines");
        const QStringList common{u"姓名：李小龙"_s,
                                 u"拼音：lǐ xiǎo lóng"_s,
                                 u"性别：男"_s,
                                 u"得分：58"_s,
                                 u"天格：8　吉"_s,
                                 u"人格：10　凶"_s,
                                 u"地格：19　凶"_s,
                                 u"外格：16　大吉"_s,
                                 u"总格：26　凶"_s,
                                 u"三才：金水水　凶"_s,
                                 u"笔画：李 7，小 3，龙 16（按龍计）"_s};
        QTest::newRow("reading only") << false << common;
        QTest::newRow("with meanings and a source")
            << true
            << common + QStringList{u"寓意：小：小巧；龙：腾飞,\"祥瑞\""_s,
                                    u"出处：《望岳》杜甫（唐诗）：会当凌绝顶，一览众山小。"_s};
    }
    void linesShowWhatIsKnown() {
        QFETCH(bool, full);
        QFETCH(QStringList, lines);
        QStringList shown;
        for (const FactLine& line : factLines(full ? withMeaningsAndSource() : liXiaolong())) {
            shown << line.label + u"："_s + line.value;
        }
        QCOMPARE(shown, lines);
    }

    void sourceWithoutAuthor() {
        QCOMPARE(
            QString::fromStdString(sourceText({"诗经", "郑风·子衿", "", "青青子衿，悠悠我心。"})),
            u"《郑风·子衿》（诗经）：青青子衿，悠悠我心。"_s);
    }

    // The comparison has a row for each line that any of its names has; a name without it
    // leaves its cell empty.
    void comparisonRowsForWhatAnyNameHas() {
        NameDescription plain = liXiaolong();
        plain.gender.clear();
        CompareWindow window(nullptr);
        window.showNames({plain, withMeaningsAndSource()});
        auto* table = window.findChild<QTableWidget*>(u"compareTable"_s);
        QStringList rows;
        for (int row = 0; row < table->rowCount(); ++row) {
            rows << table->verticalHeaderItem(row)->text();
        }
        QCOMPARE(rows,
                 (QStringList{u"拼音"_s, u"性别"_s, u"得分"_s, u"天格"_s, u"人格"_s, u"地格"_s,
                              u"外格"_s, u"总格"_s, u"三才"_s, u"笔画"_s, u"寓意"_s, u"出处"_s}));
        QCOMPARE(table->item(1, 0)->text(), u""_s);
        QCOMPARE(table->item(1, 1)->text(), u"男"_s);
        QCOMPARE(table->item(11, 0)->text(), u""_s);
        QCOMPARE(table->item(11, 1)->text(), u"《望岳》杜甫（唐诗）：会当凌绝顶，一览众山小。"_s);
    }

    // UTF-8 with a byte order mark, a header, a row a name; fields with a separator or a
    // quotation mark quoted.
    void csvForSpreadsheets() {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"names.csv"_s);
        writeNamesCsv(path, {liXiaolong(), withMeaningsAndSource()});
        const QByteArray bytes = readFile(path);
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(u"\r\n"_s);
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], u"姓名,姓,名,性别,拼音,得分,天格,天格吉凶,人格,人格吉凶,地格,地格吉凶,"
                           u"外格,外格吉凶,总格,总格吉凶,三才,三才吉凶,笔画,寓意,出处"_s);
        const QString reading =
            u"李小龙,李,小龙,男,lǐ xiǎo lóng,58,8,吉,10,凶,19,凶,16,大吉,26,凶,金水水,凶,"
            u"李 7，小 3，龙 16（按龍计）"_s;
        QCOMPARE(lines[1], reading + u",,"_s);
        QCOMPARE(lines[2], reading + u",\"小：小巧；龙：腾飞,\"\"祥瑞\"\"\","
                                     u"《望岳》杜甫（唐诗）：会当凌绝顶，一览众山小。"_s);
        QCOMPARE(lines[3], u""_s);
    }

    // A printable sheet: twenty names take more than one A4 page.
    void pdfSheetOfTwentyNames() {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"names.pdf"_s);
        writeNamesPdf(path, std::vector<NameDescription>(20, withMeaningsAndSource()));
        const QByteArray bytes = readFile(path);
        QVERIFY(bytes.startsWith("%PDF-"));
        QVERIFY(bytes.trimmed().endsWith("%%EOF"));
        QVERIFY(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                    bytes.count("/Type /Page ") + bytes.count("/Type /Page/") >
                1);
    }

    // About fifteen names a page in a table: forty take three pages, fifteen one.
    void pdfPagesOfFifteenNames_data() {
        QTest::addColumn<int>("names");
        QTest::addColumn<int>("pages");
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("fifteen") << 15 << 1;
        QTest::newRow("forty") << 40 << 3;
    }
    void pdfPagesOfFifteenNames() {
        QFETCH(int, names);
        QFETCH(int, pages);
        QTemporaryDir folder;
        const QString path = folder.filePath(u"names.pdf"_s);
        std::vector<NameDescription> list(static_cast<std::size_t>(names), withMeaningsAndSource());
        list.front().source->line =
            "一句很长的诗句，一句很长的诗句，一句很长的诗句，一句很长的诗句。";
        writeNamesPdf(path, list);
        const QByteArray bytes = readFile(path);
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                     bytes.count("/Type /Page ") + bytes.count("/Type /Page/"),
                 pages);
    }

    // The heading names the surnames and genders of the names, and the day.
    void pdfDetailsNameTheFamilyAndTheDay() {
        NameDescription girl = withMeaningsAndSource();
        girl.gender = "女";
        NameDescription any = liXiaolong();
        any.gender.clear();
        any.surname = "欧阳";
        const QDate day(2027, 1, 4);
        QCOMPARE(pdfDetails({liXiaolong(), girl, any}, day),
                 u"姓：李、欧阳　性别：男、女　日期：2027年1月4日"_s);
        QCOMPARE(pdfDetails({any}, day), u"姓：欧阳　日期：2027年1月4日"_s);
    }

    void unwritableFileReported_data() {
        QTest::addColumn<bool>("pdf");
        QTest::newRow("CSV") << false;
        QTest::newRow("PDF") << true;
    }
    void unwritableFileReported() {
        QFETCH(bool, pdf);
        QTemporaryDir folder;
        const QString path = folder.filePath(u"missing/names"_s);
        try {
            pdf ? writeNamesPdf(path, {liXiaolong()}) : writeNamesCsv(path, {liXiaolong()});
            QFAIL("no error");
        } catch (const Error& error) {
            QVERIFY(fromGbk(error.what()).startsWith(u"无法写入 %1："_s.arg(path)));
        }
        QVERIFY(!QFile::exists(path));
    }
};

int runNameFactsTests(int argc, char** argv) {
    NameFactsTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace wuge::testing

#include "name_facts_test.moc"
