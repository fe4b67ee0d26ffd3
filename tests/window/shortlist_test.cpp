#include "app/common/qt_text.h"
#include "app/common/shortlist_store.h"
#include "app/window/name_export.h"
#include "app/window/save_file_chooser.h"
#include "app/window/shortlist.h"
#include "reading/error.h"
#include "suggestion_windows.h"
#include "tests/support/name_pool_fixture.h"
#include "window_test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLockFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/mount.h>

namespace wuge::testing {

using namespace Qt::Literals::StringLiterals;

namespace {

using Model = SuggestionTableModel;

// Fields are surname, given name and gender. The second entry has a two-character surname, and the
// first is kept for 女, which shortlistNameReadForItsGender relies on.
const std::vector<ShortlistEntry> kTwoNames{{u"王"_s, u"静静"_s, u"女"_s},
                                            {u"欧阳"_s, u"明"_s, u"不限"_s}};

// Makes the folder first, since the shortlist's own folder need not exist yet. A failure aborts
// the whole run, because a test without its input file would prove nothing. The file is closed on
// return, so the code under test can open it at once.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write %s", qPrintable(path));
    }
}

// A file that cannot be opened reads as empty, so a missing file and an empty one look alike here.
// Callers therefore compare against content that is not empty, or check existence separately.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The message of the Error that `action` throws; empty when it throws none.
template <typename Action> QString errorOf(Action action) {
    // Other exception types pass through to Qt Test.
    try {
        action();
    } catch (const Error& error) {
        // The message is carried as GBK bytes and has to be decoded before it can be compared with
        // the QString literals.
        return fromGbk(error.what());
    }
    return {};
}

// Returns bare file names, not paths, so callers join them with the shortlist's folder. The
// wildcard has to match the names that setAsideDamagedFile gives, or the counts below would be
// wrong.
QStringList damagedCopies() {
    const QFileInfo file(shortlistPath());
    return file.dir().entryList({file.fileName() + u".damaged-*"_s}, QDir::Files);
}

// Without this, copies left by one test would be counted by the next, and checks for exactly one
// copy or none would fail.
void removeDamagedCopies() {
    for (const QString& name : damagedCopies()) {
        QFile::remove(QFileInfo(shortlistPath()).dir().filePath(name));
    }
}

// As many names as asked for, each of its own.
std::vector<ShortlistEntry> numberedNames(int count) {
    std::vector<ShortlistEntry> names;
    names.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        names.push_back({u"欧阳"_s, QString::number(i), u"不限"_s});
    }
    return names;
}

// A small file system mounted on a folder and filled up, for as long as it lives; the files
// written before it is filled stay. Mounting needs root, as the tests have in CI.
class FullFolder {
public:
    explicit FullFolder(const QString& folder) : folder_(QFile::encodeName(folder)) {
        QDir().mkpath(folder);
        mounted_ =
            ::mount("tmpfs", folder_.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k") == 0;
    }
    ~FullFolder() {
        if (mounted_) {
            ::umount2(folder_.constData(), MNT_DETACH);
        }
    }
    FullFolder(const FullFolder&) = delete;
    FullFolder& operator=(const FullFolder&) = delete;

    bool mounted() const { return mounted_; }
    void fill() const {
        QFile filler(QString::fromLocal8Bit(folder_) + u"/filler"_s);
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            qFatal("cannot fill %s", folder_.constData());
        }
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
    }

private:
    QByteArray folder_;
    bool mounted_ = false;
};

// Column 0 holds the full name. Each row must have an item there, since item() gives null for an
// unset cell.
QStringList shortlistTableNames(QTableWidget& table) {
    QStringList names;
    for (int row = 0; row < table.rowCount(); ++row) {
        names << table.item(row, 0)->text();
    }
    return names;
}

} // namespace

class ShortlistTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first test. Each Windows object is built on *database_ and is local to
    // its test, so it is gone before cleanupTestCase destroys the database.
    void initTestCase() {
        database_ = std::make_unique<FixtureDatabase>();
        addNamePool(*database_);
    }
    // Qt Test calls this before each test function and again before each data row. removalUndone
    // needs that: Ctrl+D toggles, so names left from its first row would be dropped in the second
    // instead of kept.
    void init() {
        forgetKeptChoices();
        removeDamagedCopies();
    }
    // No init() follows the last test, so its files are cleared here.
    void cleanupTestCase() {
        database_.reset();
        forgetKeptChoices();
        removeDamagedCopies();
    }

    // The file holds what was written, in order, and the folder is made when missing; only
    // the file itself remains there.
    void fileKeepsTheEntries() {
        QTemporaryDir folder;
        // The folder "new" does not exist yet. Reading there must give an empty list and no error,
        // and writing must create it.
        const QString path = folder.filePath(u"new/shortlist.json"_s);
        QCOMPARE(readShortlist(path), std::vector<ShortlistEntry>{});
        writeShortlist(path, kTwoNames);
        QCOMPARE(readShortlist(path), kTwoNames);
        // Writing a shorter list over a longer one shows that the file is replaced, neither
        // appended to nor left with old bytes at its end.
        writeShortlist(path, {kTwoNames[1]});
        QCOMPARE(readShortlist(path), std::vector{kTwoNames[1]});
        // Hidden files are listed too, so a leftover temporary file from saving would show up even
        // with a leading dot.
        QCOMPARE(QDir(folder.filePath(u"new"_s)).entryList(QDir::Files | QDir::Hidden),
                 QStringList{u"shortlist.json"_s});
    }

    // A file that is not a shortlist as written here is refused with what is wrong, and left
    // as it is.
    void damagedFileRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");
        const auto names = [](const char* entry) {
            return QByteArray(R"({"format":"wuge-shortlist","version":1,"names":[)") + entry + "]}";
        };
        QTest::newRow("cut short") << QByteArray(R"({"format":"wuge-shortlist")")
                                   << u"已损坏：在第 27 个字节处不是有效的 JSON"_s;
        QTest::newRow("empty") << QByteArray() << u"已损坏：在第 1 个字节处不是有效的 JSON"_s;
        QTest::newRow("another program's file")
            << QByteArray(R"({"names":[]})") << u"已损坏：不是本程序的收藏文件"_s;
        QTest::newRow("a later version")
            << QByteArray(R"({"format":"wuge-shortlist","version":2,"names":[]})")
            << u"是本程序的新版本写的，这一版读不了；文件保持原样。"_s;
        QTest::newRow("no version")
            << QByteArray(R"({"format":"wuge-shortlist","version":"x","names":[]})")
            << u"已损坏：格式版本有误"_s;
        QTest::newRow("no list") << QByteArray(R"({"format":"wuge-shortlist","version":1})")
                                 << u"已损坏：没有名字的列表"_s;
        QTest::newRow("name without given name")
            << names(R"({"surname":"李","gender":"男"})") << u"已损坏：第 1 个名字不完整或有误"_s;
        QTest::newRow("unknown gender")
            << names(R"({"surname":"李","givenName":"明","gender":"男"},)"
                     R"({"surname":"李","givenName":"明","gender":"boy"})")
            << u"已损坏：第 2 个名字不完整或有误"_s;
        QTest::newRow("line break in a name")
            << names(R"({"surname":"李\n","givenName":"明","gender":"男"})")
            << u"已损坏：第 1 个名字不完整或有误"_s;
        QTest::newRow("a page for a name") << names((R"({"surname":"李","givenName":")" +
                                                     QByteArray(3000, 'x') + R"(","gender":"男"})")
                                                        .constData())
                                           << u"已损坏：第 1 个名字不完整或有误"_s;
        QTest::newRow("far too large") << QByteArray(5 << 20, ' ') << u"已损坏：文件大得不像收藏"_s;
    }
    void damagedFileRefused() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        QTemporaryDir folder;
        const QString path = folder.filePath(u"shortlist.json"_s);
        writeFile(path, bytes);
        QCOMPARE(errorOf([&] { readShortlist(path); }), u"收藏文件 %1 %2"_s.arg(path, problem));
        QCOMPARE(readFile(path), bytes);
    }

    // A damaged file is moved aside under a name of its own each time, never overwritten.
    void damagedFileSetAside() {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"shortlist.json"_s);
        // The path is escaped because its dots would otherwise match any character, and the
        // pattern is anchored so that nothing may follow. After ".damaged-" come eight digits, six
        // digits and, if needed, a number.
        const QRegularExpression pattern(QRegularExpression::anchoredPattern(
            QRegularExpression::escape(path) + u"\\.damaged-\\d{8}-\\d{6}(-\\d+)?"_s));
        QStringList aside;
        // Both rounds usually fall within the same second, when the digits alone would give the
        // same name twice. The optional number at the end then has to tell the copies apart.
        for (const QByteArray& bytes : {QByteArray("first"), QByteArray("second")}) {
            writeFile(path, bytes);
            aside << setAsideDamagedFile(path);
            QVERIFY2(pattern.match(aside.back()).hasMatch(), qPrintable(aside.back()));
            QVERIFY(!QFile::exists(path));
            QCOMPARE(readFile(aside.back()), bytes);
        }
        QVERIFY(aside[0] != aside[1]);
    }

    void unwritableFileReported() {
        QTemporaryDir folder;
        // A regular file stands where the folder should be, so the folder cannot be created.
        // Unlike a read-only folder, this also stops a run with administrator rights.
        const QString blocker = folder.filePath(u"file"_s);
        writeFile(blocker, "x");
        const QString path = blocker + u"/shortlist.json"_s;
        QCOMPARE(errorOf([&] { writeShortlist(path, kTwoNames); }),
                 u"收藏文件 %1 无法写入：建不了所在的文件夹"_s.arg(path));
    }

    // On a full disk a kept name is refused with a message and the old file stays whole: the
    // star shows the name as not kept; an export writes no file, nor spoils the one there.
    void fullDiskLosesNothing() {
        const QString folder = QFileInfo(shortlistPath()).absolutePath();
        FullFolder disk(folder);
        if (!disk.mounted()) {
            QSKIP("mounting a small file system needs root");
        }
        writeShortlist(shortlistPath(), {kTwoNames[0]});
        const QByteArray before = readFile(shortlistPath());
        const QString csv = QDir(folder).filePath(u"names.csv"_s);
        writeFile(csv, "old");
        disk.fill();
        ModalBoxWatcher boxes;
        Windows windows(*database_);
        windows.open(u"王"_s, 1);
        Windows::select({1});
        QTest::keyClick(&windows.table(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(boxes.boxes().size(), 1u);
        QCOMPARE(boxes.boxes().front().text,
                 u"收藏文件 %1 无法写入：磁盘已满，文件没有写成；这次的改动没有保存."_s.arg(
                     shortlistPath()));
        QCOMPARE(windows.cell(1, Model::Star), u"☆"_s);
        QCOMPARE(readFile(shortlistPath()), before);
        QCOMPARE(windows.suggestions<QPushButton>(u"shortlistButton"_s).text(), u"收藏夹（1）…"_s);

        QCOMPARE(errorOf([&] { writeShortlist(shortlistPath(), kTwoNames); }),
                 u"收藏文件 %1 无法写入：磁盘已满，文件没有写成"_s.arg(shortlistPath()));
        QCOMPARE(readFile(shortlistPath()), before);
        for (const auto write : {writeNamesCsv, writeNamesPdf}) {
            QCOMPARE(errorOf([&] { write(csv, {}); }),
                     u"无法写入 %1：磁盘已满，文件没有写成"_s.arg(csv));
            QCOMPARE(readFile(csv), QByteArray("old"));
        }
        QCOMPARE(QDir(folder).entryList(QDir::Files),
                 (QStringList{u"filler"_s, u"names.csv"_s, u"shortlist.json"_s}));
    }

    // Two windows on one file keep each other's names: every change is made to the file as it
    // is, under its lock.
    void twoWindowsKeepEachOthersNames() {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"shortlist.json"_s);
        Shortlist a(path);
        Shortlist b(path);
        QCOMPARE(a.load(), QString());
        QCOMPARE(b.load(), QString());
        const ShortlistEntry third{u"李"_s, u"明"_s, u"男"_s};
        a.toggle({kTwoNames[0]});
        b.toggle({kTwoNames[1]});
        a.toggle({third});
        const std::vector<ShortlistEntry> all{kTwoNames[0], kTwoNames[1], third};
        QCOMPARE(readShortlist(path), all);
        QCOMPARE(a.entries(), all);
        b.remove({kTwoNames[0]});
        QCOMPARE(readShortlist(path), (std::vector{kTwoNames[1], third}));
        a.toggle({kTwoNames[1]}); // a sees it kept: the toggle removes it
        QCOMPARE(readShortlist(path), std::vector{third});
        b.undoRemove();
        QCOMPARE(readShortlist(path), (std::vector{kTwoNames[0], third}));
        QCOMPARE(b.entries(), readShortlist(path));

        // While another holds the lock, a change waits, then is refused and not made.
        QLockFile other(path + u".lock"_s);
        QVERIFY(other.tryLock());
        QCOMPARE(
            errorOf([&] { a.toggle({kTwoNames[1]}); }),
            u"收藏文件 %1 正被另一个 wuge 窗口写入，请稍后再试；这次的改动没有保存"_s.arg(path));
        QVERIFY(!a.contains(kTwoNames[1].surname, kTwoNames[1].givenName));
        other.unlock();
        a.toggle({kTwoNames[1]});
        QCOMPARE(readShortlist(path), (std::vector{kTwoNames[0], third, kTwoNames[1]}));
    }

    // What the writer writes the reader takes back, 10,000 names too; a list larger than that
    // is refused with a message, and the file stays as it was.
    void writerKeepsWithinWhatTheReaderTakes() {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"shortlist.json"_s);
        const std::vector<ShortlistEntry> many = numberedNames(60'000);
        const std::vector<ShortlistEntry> tenThousand(many.begin(), many.begin() + 10'000);
        writeShortlist(path, tenThousand);
        QCOMPARE(readShortlist(path), tenThousand);
        QCOMPARE(errorOf([&] { writeShortlist(path, many); }),
                 u"收藏文件 %1 无法写入：60000 个名字超出了收藏文件的上限（4 MB），读不回来"_s.arg(
                     path));
        QCOMPARE(readShortlist(path), tenThousand);
    }

    // The star column, Ctrl+D and the context menu keep a name, with the gender it was found
    // for, and drop it again; a selection is kept or dropped as a whole.
    void starsKeepNames_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<std::vector<int>>("rows");
        QTest::newRow("click on the star") << u"click"_s << std::vector{1};
        QTest::newRow("Ctrl+D") << u"key"_s << std::vector{1};
        QTest::newRow("Ctrl+D on a selection") << u"key"_s << std::vector{0, 2};
        QTest::newRow("context menu") << u"menu"_s << std::vector{1, 2};
    }
    void starsKeepNames() {
        QFETCH(QString, way);
        QFETCH(std::vector<int>, rows);
        Windows windows(*database_);
        // The second argument selects the gender: 1 goes with 女, as the expected entries show, and
        // 2 with 不限, as the exported lines show.
        windows.open(u"王"_s, 1);
        QTableView& table = windows.table();
        // Called twice: the first call keeps the names, the second drops them. A click reaches one
        // cell, so that way uses rows[0] alone and its data row lists a single row.
        const auto star = [&] {
            if (way == u"click"_s) {
                // visualRect() gives viewport coordinates, so the click goes to the viewport and
                // not to the table.
                const QRect cell = table.visualRect(table.model()->index(rows[0], Model::Star));
                QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
            } else if (way == u"key"_s) {
                Windows::select(rows);
                QTest::keyClick(&table, Qt::Key_D, Qt::ControlModifier);
            } else {
                Windows::select(rows);
                // Triggers the action directly, without popping up the menu.
                Windows::find<QAction>(table, u"starAction"_s).trigger();
            }
        };
        std::vector<ShortlistEntry> kept;
        kept.reserve(rows.size());
        for (const int row : rows) {
            // The cell shows the full name, and mid(1) cuts off the one-character surname 王. A
            // surname such as 欧阳 would need mid(2).
            kept.push_back({u"王"_s, windows.cell(row, Model::Name).mid(1), u"女"_s});
        }
        auto& button = windows.suggestions<QPushButton>(u"shortlistButton"_s);
        QCOMPARE(button.text(), u"收藏夹（0）…"_s);
        star();
        // Compares order as well as content: names kept together are stored in the order of their
        // rows.
        QCOMPARE(readShortlist(shortlistPath()), kept);
        for (const int row : rows) {
            QCOMPARE(windows.cell(row, Model::Star), u"★"_s);
        }
        QCOMPARE(button.text(), u"收藏夹（%1）…"_s.arg(rows.size()));
        star();
        QCOMPARE(readShortlist(shortlistPath()), std::vector<ShortlistEntry>{});
        QCOMPARE(windows.cell(rows[0], Model::Star), u"☆"_s);
    }

    // The shortlist outlives the program, and its window lists it with gender and score.
    void shortlistKeptBetweenRuns() {
        {
            Windows windows(*database_);
            windows.open(u"王"_s, 1);
            Windows::select({0, 1});
            QTest::keyClick(&windows.table(), Qt::Key_D, Qt::ControlModifier);
        }
        Windows windows(*database_);
        windows.open(u"王"_s, 1);
        QCOMPARE(windows.cell(0, Model::Star), u"★"_s);
        QTest::mouseClick(&windows.suggestions<QPushButton>(u"shortlistButton"_s), Qt::LeftButton);
        auto& table = Windows::find<QTableWidget>(shortlistWindow(), u"shortlistTable"_s);
        // 王华静 (31) would mirror 王静华 among the first rows: the diversity pass moves it down.
        QCOMPARE(shortlistTableNames(table), (QStringList{u"王静华"_s, u"王静佳"_s}));
        QCOMPARE(table.item(0, 1)->text(), u"女"_s);
        QCOMPARE(table.item(0, 2)->text(), u"32"_s);
        QCOMPARE(table.item(1, 2)->text(), u"29"_s);
    }

    // A damaged file is reported at start-up, in plain words, and set aside; the list starts
    // empty and is written anew, and the damaged copy is kept as it was.
    void damagedFileReportedAndKept() {
        writeFile(shortlistPath(), "not a shortlist");
        ModalBoxWatcher boxes;
        Windows windows(*database_);
        QTRY_COMPARE(boxes.boxes().size(), 1u);
        const ShownBox& box = boxes.boxes().front();
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.textFormat, Qt::PlainText);
        const QStringList aside = damagedCopies();
        QCOMPARE(aside.size(), 1);
        const QString asidePath = QFileInfo(shortlistPath()).dir().filePath(aside.front());
        QCOMPARE(box.text, u"收藏文件 %1 坏了，里面的名字没能全部读出来。\n"
                           u"一个名字也没能找回，收藏夹从空白开始。\n"
                           u"坏的文件没有删掉，改名为 %2 留着。"_s.arg(shortlistPath(), asidePath));
        windows.open(u"王"_s, 1);
        QCOMPARE(boxes.boxes().size(), 1u);
        QCOMPARE(windows.cell(0, Model::Star), u"☆"_s);

        Windows::select({0});
        QTest::keyClick(&windows.table(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(readShortlist(shortlistPath()).size(), 1u);
        QCOMPARE(readFile(asidePath), QByteArray("not a shortlist"));
    }

    // The names still readable in a damaged file are found, each on its own; a file that is
    // no shortlist of ours gives none.
    void readableNamesRecovered_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("lost");
        QTest::addColumn<bool>("exact");
        const QByteArray head = R"({"format":"wuge-shortlist","version":1,"names":[)";
        const QByteArray li = R"({"surname":"李","givenName":"明","gender":"男"})";
        const QByteArray wang = R"({"surname":"王","givenName":"静静","gender":"女"})";
        QTest::newRow("cut short in the third name")
            << head + li + "," + wang + ",{\"surname\":\"张\",\"giv"
            << QStringList{u"李明"_s, u"王静静"_s} << 1 << false;
        QTest::newRow("one name spoilt")
            << head + li + R"(,{"surname":"","givenName":"x","gender":"男"},)" + wang + "]}"
            << QStringList{u"李明"_s, u"王静静"_s} << 1 << false;
        QTest::newRow("a bad byte between names")
            << head + li + ",\x01" + wang + "]}" << QStringList{u"李明"_s, u"王静静"_s} << 0
            << false;
        QTest::newRow("another program's file")
            << QByteArray("{\"names\":[") + li + "]}" << QStringList{} << 0 << false;
        // As this program writes it: the file says how many names it held.
        const QByteArray counted = R"({"count":5,"format":"wuge-shortlist","names":[)";
        QTest::newRow("four names cut off")
            << counted + li + ",{\"surn" << QStringList{u"李明"_s} << 4 << true;
        QTest::newRow("cut off before the first name") << counted << QStringList{} << 5 << true;
        QTest::newRow("one name spoilt, counted")
            << counted + li + R"(,{"surname":"","givenName":"x","gender":"男"},)" + wang + "]}"
            << QStringList{u"李明"_s, u"王静静"_s} << 3 << true;
    }
    void readableNamesRecovered() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, names);
        QFETCH(int, lost);
        QFETCH(bool, exact);
        QTemporaryDir folder;
        const QString path = folder.filePath(u"shortlist.json"_s);
        writeFile(path, bytes);
        QVERIFY(!errorOf([&] { readShortlist(path); }).isEmpty());
        const RecoveredShortlist recovered = recoverShortlist(path);
        QStringList found;
        for (const ShortlistEntry& entry : recovered.entries) {
            found << entry.fullName();
        }
        QCOMPARE(found, names);
        QCOMPARE(recovered.lost, lost);
        QCOMPARE(recovered.lostExact, exact);
    }

    // Wherever a written file is cut, the names kept and lost add up to those it held, also
    // past the first mebibyte, which the file is read in pieces of.
    void everyCutCountsTrue() {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"shortlist.json"_s);
        const std::vector<ShortlistEntry> many = numberedNames(10'000);
        for (const auto& [entries, step] :
             {std::pair{std::vector(many.begin(), many.begin() + 3), 1}, {many, 9973}}) {
            writeShortlist(path, entries);
            const QByteArray whole = readFile(path);
            const auto names = static_cast<qsizetype>(entries.size());
            for (qsizetype cut = whole.indexOf("\"names\"") + 9; cut < whole.size() - 4;
                 cut += step) {
                writeFile(path, whole.left(cut));
                const RecoveredShortlist recovered = recoverShortlist(path);
                QVERIFY2(recovered.lostExact, qPrintable(QString::number(cut)));
                QCOMPARE(std::ssize(recovered.entries) + recovered.lost, names);
                QCOMPARE(
                    recovered.entries,
                    std::vector(entries.begin(), entries.begin() + std::ssize(recovered.entries)));
            }
        }
    }

    // A file that the program wrote and that was cut short: the box at start-up tells the true
    // counts of the names kept and lost.
    void damagedFileNamesCounted() {
        std::vector<ShortlistEntry> five;
        for (const QString& given : {u"静华"_s, u"华静"_s, u"静"_s, u"华"_s, u"文"_s}) {
            five.push_back({u"王"_s, given, u"女"_s});
        }
        writeShortlist(shortlistPath(), five);
        QByteArray bytes = readFile(shortlistPath());
        bytes.truncate(bytes.indexOf(u"华静"_s.toUtf8()));
        writeFile(shortlistPath(), bytes);
        ModalBoxWatcher boxes;
        Windows windows(*database_);
        QTRY_COMPARE(boxes.boxes().size(), 1u);
        const QString text = boxes.boxes().front().text;
        QVERIFY2(text.contains(u"\n找回了 1 个名字，已放回收藏夹；丢失了 4 个。\n"_s),
                 qPrintable(text));
        for (const QString& jargon : {u"JSON"_s, u"字节"_s}) {
            QVERIFY2(!text.contains(jargon), qPrintable(text));
        }
        QCOMPARE(readShortlist(shortlistPath()), std::vector{five.front()});
    }

    // The window takes the names found in a damaged file, writes them anew and says how many
    // were lost; the damaged file is kept aside as it was.
    void damagedFileNamesKept() {
        const QByteArray bytes = R"({"format":"wuge-shortlist","version":1,"names":[)"
                                 R"({"surname":"王","givenName":"静华","gender":"女"},)"
                                 "{\"surname\":\"王\",\"giv";
        writeFile(shortlistPath(), bytes);
        ModalBoxWatcher boxes;
        Windows windows(*database_);
        QTRY_COMPARE(boxes.boxes().size(), 1u);
        QVERIFY2(boxes.boxes().front().text.contains(
                     u"找回了 1 个名字，已放回收藏夹；至少丢失了 1 个。"_s),
                 qPrintable(boxes.boxes().front().text));
        QCOMPARE(readShortlist(shortlistPath()),
                 (std::vector<ShortlistEntry>{{u"王"_s, u"静华"_s, u"女"_s}}));
        QCOMPARE(damagedCopies().size(), 1);
        QCOMPARE(readFile(QFileInfo(shortlistPath()).dir().filePath(damagedCopies().front())),
                 bytes);
    }

    // A file of a newer version is said to be one, and neither renamed nor written over: names
    // kept now stay in the window.
    void newerFileLeftAsItIs() {
        const QByteArray bytes = R"({"format":"wuge-shortlist","version":7,"names":[],"more":1})";
        writeFile(shortlistPath(), bytes);
        ModalBoxWatcher boxes;
        Windows windows(*database_);
        QTRY_COMPARE(boxes.boxes().size(), 1u);
        QVERIFY2(boxes.boxes().front().text.contains(u"是本程序的新版本写的"_s),
                 qPrintable(boxes.boxes().front().text));
        windows.open(u"王"_s, 2);
        QCOMPARE(boxes.boxes().size(), 1u);
        Windows::select({0});
        QTest::keyClick(&windows.table(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(windows.cell(0, Model::Star), u"★"_s);
        QCOMPARE(readFile(shortlistPath()), bytes);
        QVERIFY(damagedCopies().isEmpty());
    }

    // 移除 can be undone, by the status line's button or Ctrl+Z: the names come back at their
    // places, in the file too.
    void removalUndone_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("撤销 button") << false;
        QTest::newRow("Ctrl+Z") << true;
    }
    void removalUndone() {
        QFETCH(bool, byKey);
        Windows windows(*database_);
        windows.open(u"王"_s, 2);
        Windows::select({0, 1, 2});
        QTest::keyClick(&windows.table(), Qt::Key_D, Qt::ControlModifier);
        const std::vector<ShortlistEntry> kept = readShortlist(shortlistPath());
        QTest::mouseClick(&windows.suggestions<QPushButton>(u"shortlistButton"_s), Qt::LeftButton);
        QWidget& window = shortlistWindow();
        auto& table = Windows::find<QTableWidget>(window, u"shortlistTable"_s);
        auto& bar = Windows::find<QWidget>(window, u"undoBar"_s);
        QVERIFY(!bar.isVisible());
        // The middle of three names is removed. Putting it back at either end would give the right
        // count but fail the comparison with the earlier order.
        table.selectRow(1);
        QTest::mouseClick(&Windows::find<QPushButton>(window, u"removeButton"_s), Qt::LeftButton);
        QCOMPARE(readShortlist(shortlistPath()).size(), 2u);
        QVERIFY(bar.isVisible());
        QCOMPARE(Windows::find<QLabel>(bar, QString()).text(), u"已移除 1 个名字。"_s);
        if (byKey) {
            window.activateWindow();
            // Activation is asynchronous, and Qt delivers a window's shortcuts only while it is
            // active, so the key must wait for it.
            QTRY_COMPARE(QApplication::activeWindow(), &window);
            QTest::keyClick(&table, Qt::Key_Z, Qt::ControlModifier);
        } else {
            QTest::mouseClick(&Windows::find<QPushButton>(window, u"undoButton"_s), Qt::LeftButton);
        }
        QCOMPARE(readShortlist(shortlistPath()), kept);
        QCOMPARE(shortlistTableNames(table).size(), 3);
        QVERIFY(!bar.isVisible());
    }

    // In the shortlist's window: remove by button or Delete, compare two to four, choose a name
    // to read it in the main window.
    void shortlistWindowWorksWithTheNames() {
        Windows windows(*database_);
        windows.open(u"王"_s, 2);
        Windows::select({0, 1, 2, 3, 4});
        QTest::keyClick(&windows.table(), Qt::Key_D, Qt::ControlModifier);
        QTest::mouseClick(&windows.suggestions<QPushButton>(u"shortlistButton"_s), Qt::LeftButton);
        QWidget& window = shortlistWindow();
        auto& table = Windows::find<QTableWidget>(window, u"shortlistTable"_s);
        auto& compare = Windows::find<QPushButton>(window, u"compareButton"_s);
        // Adds rows through the selection model, since selectRow() may replace the rows selected
        // before. Clearing first makes each call independent of the last.
        const auto selectRows = [&table](int count) {
            table.clearSelection();
            for (int row = 0; row < count; ++row) {
                table.selectionModel()->select(table.model()->index(row, 0),
                                               QItemSelectionModel::Select |
                                                   QItemSelectionModel::Rows);
            }
        };
        // The counts lie on both sides of each limit: 1 and 2 around the lower, 4 and 5 around the
        // upper.
        for (const auto& [count, enabled] :
             {std::pair{1, false}, {2, true}, {4, true}, {5, false}}) {
            selectRows(count);
            QVERIFY2(compare.isEnabled() == enabled, qPrintable(QString::number(count)));
        }
        selectRows(3);
        QTest::mouseClick(&compare, Qt::LeftButton);
        auto& compared = Windows::find<QTableWidget>(compareWindow(), u"compareTable"_s);
        QVERIFY(compareWindow().isVisible());
        // Names are the columns and their properties the rows, with the score in row 2.
        QCOMPARE(compared.columnCount(), 3);
        QCOMPARE(compared.horizontalHeaderItem(0)->text(), u"王静华"_s);
        QCOMPARE(compared.verticalHeaderItem(2)->text(), u"得分"_s);
        QCOMPARE(compared.item(2, 0)->text(), u"32"_s);

        selectRows(1);
        QTest::mouseClick(&Windows::find<QPushButton>(window, u"removeButton"_s), Qt::LeftButton);
        QCOMPARE(shortlistTableNames(table).size(), 4);
        QVERIFY(!shortlistTableNames(table).contains(u"王静华"_s));
        // Key presses act on the current cell as well as the selection, so both are set anew after
        // the removal has changed the rows.
        table.setCurrentCell(0, 0);
        selectRows(1);
        QTest::keyClick(&table, Qt::Key_Delete);
        QCOMPARE(readShortlist(shortlistPath()).size(), 3u);
        // Row 0 of the suggestions is 王静华, removed above in the other window. Its star must follow
        // without the list being opened again.
        QCOMPARE(windows.cell(0, Model::Star), u"☆"_s);

        table.setCurrentCell(0, 0);
        QTest::keyClick(&table, Qt::Key_Return);
        QCOMPARE(windows.main<TFlatPanel>(u"FlatPanel7"_s).text(), table.item(0, 0)->text());
    }

    // A kept name is read in the main window for the gender it was kept for.
    void shortlistNameReadForItsGender() {
        // Written before the windows open, so that they load these names.
        writeShortlist(shortlistPath(), kTwoNames);
        Windows windows(*database_);
        // Opened with 0, not the 1 that goes with 女, so the 女 expected in the main window has to
        // come from the kept entry.
        windows.open(u"王"_s, 0);
        QTest::mouseClick(&windows.suggestions<QPushButton>(u"shortlistButton"_s), Qt::LeftButton);
        auto& table = Windows::find<QTableWidget>(shortlistWindow(), u"shortlistTable"_s);
        table.setCurrentCell(0, 0);
        QTest::keyClick(&table, Qt::Key_Return);
        QCOMPARE(windows.main<TFlatPanel>(u"FlatPanel7"_s).text(), u"王静静"_s);
        QCOMPARE(windows.main<TFlatComboBox>(u"FlatComboBox1"_s).currentText(), u"女"_s);
    }

    // The shortlist's window exports the whole list; the 起名 list's menu the selected names.
    void exportsWriteTheNames() {
        Windows windows(*database_);
        windows.open(u"王"_s, 2);
        Windows::select({0, 1});
        QTest::keyClick(&windows.table(), Qt::Key_D, Qt::ControlModifier);
        QTemporaryDir folder;
        const QString csv = folder.filePath(u"shortlist.csv"_s);
        const QString pdf = folder.filePath(u"selected.pdf"_s);
        QTest::mouseClick(&windows.suggestions<QPushButton>(u"shortlistButton"_s), Qt::LeftButton);
        answerNextSaveFile(csv);
        QTest::mouseClick(&Windows::find<QPushButton>(shortlistWindow(), u"csvButton"_s),
                          Qt::LeftButton);
        QCOMPARE(Windows::find<QLabel>(shortlistWindow(), u"savedLabel"_s).text(),
                 u"已保存到 %1"_s.arg(csv));
        // A long path wraps: it never widens the window.
        const QSize smallest = shortlistWindow().minimumSizeHint();
        const QString deep = folder.filePath(QString(80, u'长'));
        QDir().mkpath(deep);
        answerNextSaveFile(QDir(deep).filePath(u"名字.csv"_s));
        QTest::mouseClick(&Windows::find<QPushButton>(shortlistWindow(), u"csvButton"_s),
                          Qt::LeftButton);
        QVERIFY(Windows::find<QLabel>(shortlistWindow(), u"savedLabel"_s)
                    .text()
                    .endsWith(u"/名字.csv"_s));
        QCOMPARE(shortlistWindow().minimumSizeHint().width(), smallest.width());
        answerNextSaveFile(csv);
        QTest::mouseClick(&Windows::find<QPushButton>(shortlistWindow(), u"csvButton"_s),
                          Qt::LeftButton);
        const QStringList lines = QString::fromUtf8(readFile(csv)).split(u"\r\n"_s);
        QCOMPARE(lines.size(), 4); // header, two names, and the end of the last line
        QVERIFY(lines[1].startsWith(u"王静华,王,静华,不限,wáng jìng huá,32,"_s));
        QVERIFY2(lines[1].endsWith(u",静：寓意；华：寓意,"_s),
                 qPrintable(lines[1])); // the fixture's
        QVERIFY(lines[2].startsWith(u"王佳明,"_s));

        Windows::select({2, 3, 4});
        answerNextSaveFile(pdf);
        Windows::find<QAction>(windows.table(), u"pdfAction"_s).trigger();
        QVERIFY(readFile(pdf).startsWith("%PDF-"));
        QCOMPARE(windows.suggestions<QLabel>(u"savedLabel"_s).text(), u"已保存到 %1"_s.arg(pdf));
        QVERIFY(windows.suggestions<QLabel>(u"savedLabel"_s).isVisible());
        QCOMPARE(saveStartFolder(), folder.path());
    }

    // Saving starts in the last folder saved in while it exists, else in the documents folder
    // if there is one, else at home; the working folder never plays a part.
    void saveStartsInAFolderOfTheUsers() {
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        // An empty temporary home makes the result independent of the folders on the machine
        // running the test. Each step below then adds or removes one folder and checks which
        // choice wins.
        qputenv("HOME", QFile::encodeName(home.path()));
        const QString documents = QDir(home.path()).filePath(u"Documents"_s);
        const QString last = QDir(home.path()).filePath(u"exports"_s);
        QCOMPARE(saveStartFolder(), home.path());
        QDir().mkpath(documents);
        QCOMPARE(saveStartFolder(), documents);
        QDir().mkpath(last);
        answerNextSaveFile(QDir(last).filePath(u"a.csv"_s));
        // Uses up the prepared answer, and with it makes "exports" the last folder saved in.
        chooseSaveFile(nullptr, {}, u"a.csv"_s, {});
        QCOMPARE(saveStartFolder(), last);
        // A remembered folder that no longer exists must be passed over, not offered or created
        // again.
        QDir(last).removeRecursively();
        QCOMPARE(saveStartFolder(), documents);
        qputenv("HOME", oldHome);
    }

    // Comparing from the 起名 list takes two to four selected names.
    void compareFromTheList() {
        Windows windows(*database_);
        windows.open(u"王"_s, 2);
        auto& action = Windows::find<QAction>(windows.table(), u"compareAction"_s);
        for (const auto& [rows, enabled] : {std::pair{std::vector{0}, false},
                                            {std::vector{0, 1}, true},
                                            {std::vector{0, 1, 2, 3, 4}, false}}) {
            Windows::select(rows);
            QVERIFY2(action.isEnabled() == enabled, qPrintable(QString::number(rows.size())));
        }
        // Rows that are neither first nor adjacent show that the columns follow the selection, in
        // row order.
        Windows::select({3, 5});
        action.trigger();
        auto& compared = Windows::find<QTableWidget>(compareWindow(), u"compareTable"_s);
        QCOMPARE(compared.horizontalHeaderItem(0)->text(), windows.cell(3, Model::Name));
        QCOMPARE(compared.horizontalHeaderItem(1)->text(), windows.cell(5, Model::Name));
    }

private:
    // Finds an open window by object name. Hidden ones are skipped, since a closed window may
    // still exist under the same name. The caller must have opened the window already: if none is
    // found, the run aborts, which is why no return follows.
    static QWidget& topLevel(const QString& name) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == name && widget->isVisible()) {
                return *widget;
            }
        }
        qFatal("no window %s", qPrintable(name));
    }
    static QWidget& shortlistWindow() { return topLevel(u"shortlistWindow"_s); }
    static QWidget& compareWindow() { return topLevel(u"compareWindow"_s); }

    std::unique_ptr<FixtureDatabase> database_;
};

// Needs a QApplication made by the caller, as the tests use widgets. Returns 0 when all tests
// pass.
int runShortlistTests(int argc, char** argv) {
    ShortlistTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace wuge::testing

#include "shortlist_test.moc"
