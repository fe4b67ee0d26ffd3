#include "tests/support/cli_installation.h"
#include "tests/support/fixture_database.h"
#include "tests/support/name_pool_fixture.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <gtest/gtest.h>

namespace {

using wuge::testing::CliInstallation;
using wuge::testing::FixtureDatabase;

class Suggest : public ::testing::Test {
protected:
    void SetUp() override {
        addNamePool(fixture);
        cli.writeSettings("[database]\npassword=" + std::string(wuge::testing::kFixturePassword) +
                          "\n");
    }

    wuge::testing::RunOutcome run(const std::vector<std::string>& arguments,
                                  const std::string& input = {}) {
        auto result = cli.run(arguments, input);
        EXPECT_EQ(result.signal, 0);
        return result;
    }

    FixtureDatabase fixture;
    CliInstallation cli{WUGE_CLI_PATH, fixture.directory()};
};

// The lines without their ends; a line's last field may be empty, so nothing else is trimmed.
QList<QByteArray> linesOf(const std::string& out) {
    QByteArray text = QByteArray::fromStdString(out);
    if (text.endsWith('\n')) {
        text.chop(1);
    }
    return text.split('\n');
}

// The names printed read back through the normal reading with the scores printed beside them.
TEST_F(Suggest, PrintsRankedNamesThatReadBackWithTheirScores) {
    const auto result = run({"--suggest", "王", "--length", "2", "--gender", "女", "--top", "5"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const QList<QByteArray> lines = linesOf(result.out);
    ASSERT_EQ(lines.size(), 5);
    std::string batch;
    std::vector<int> scores;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.split('\t');
        ASSERT_EQ(fields.size(), 11) << line.toStdString();
        EXPECT_EQ(fields[9].count("；"), 1) << "two meanings joined by ；";
        ASSERT_TRUE(fields[0].startsWith("王"));
        EXPECT_TRUE(fields[1].startsWith("wáng ")) << fields[1].toStdString();
        EXPECT_FALSE(fields[0].contains("明") || fields[0].contains("刚")) << "男 characters";
        batch += "王\t" + fields[0].mid(3).toStdString() + "\n";
        scores.push_back(fields[2].toInt());
    }
    // Best band of ten points first (90 to 100, 80 to 89, …).
    std::vector<int> bands;
    bands.reserve(scores.size());
    for (const int score : scores) {
        bands.push_back(score >= 90 ? 0 : (89 - score) / 10 + 1);
    }
    EXPECT_TRUE(std::ranges::is_sorted(bands));

    const auto read = run({"--batch", "--json"}, batch);
    ASSERT_EQ(read.exitCode, 0) << read.out;
    const QList<QByteArray> readings = linesOf(read.out);
    ASSERT_EQ(readings.size(), 5);
    for (qsizetype i = 0; i < readings.size(); ++i) {
        const QJsonObject reading = QJsonDocument::fromJson(readings[i]).object();
        EXPECT_EQ(reading[u"score"].toInt(), scores[static_cast<std::size_t>(i)]);
        EXPECT_EQ(reading[u"name"].toString().toUtf8(), lines[i].split('\t')[0]);
    }
}

TEST_F(Suggest, JsonLinesFixedCharacterAndRules) {
    const auto result = run({"--suggest", "欧阳", "--fixed", "文", "--position", "2", "--top", "3",
                             "--json", "--rules", "standard"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const QList<QByteArray> lines = linesOf(result.out);
    ASSERT_EQ(lines.size(), 3);
    for (const QByteArray& line : lines) {
        const QJsonObject json = QJsonDocument::fromJson(line).object();
        EXPECT_TRUE(json[u"name"].toString().endsWith(u'文')) << line.toStdString();
        EXPECT_TRUE(json[u"pinyin"].toString().startsWith(QStringLiteral("ōuyáng ")));
        EXPECT_EQ(json[u"rules"].toString(), QStringLiteral("standard"));
        EXPECT_EQ(json[u"verdicts"].toObject().size(), 5);
        EXPECT_FALSE(json[u"sancai"].toObject()[u"key"].toString().isEmpty());
    }
}

TEST_F(Suggest, BadOptionsAreUsageErrorsAndUnknownCharactersFail) {
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        std::string message; // the first line of standard error
    } cases[] = {
        {{"--suggest", "李", "--length", "3"}, 2, "--length takes 1 or 2"},
        {{"--suggest", "李", "--length", "2x"}, 2, "--length takes 1 or 2"},
        {{"--suggest", "李", "--top", "0"}, 2, "--top takes a whole number from 1"},
        {{"--suggest", "李", "--gender", "中"}, 2, "--gender takes 男 or 女"},
        {{"--suggest", "李", "--position", "2"}, 2, "--position needs --fixed"},
        {{"--suggest", "李", "--length", "1", "--fixed", "文", "--position", "2"},
         2,
         "--position takes 1 for a one-character name"},
        {{"--suggest", "李", "明"}, 2, "--suggest takes no other names and no --batch"},
        {{"--suggest", "李", "--batch"}, 2, "--suggest takes no other names and no --batch"},
        {{"--top", "5", "李", "明"}, 2, "--top needs --suggest"},
        {{"--suggest", "龘"}, 1, "姓“龘”不在参考数据中."},
        {{"--suggest", "李", "--fixed", "龘"}, 1, "固定的字“龘”不在参考数据中."},
        // The surname is checked by the keys the reading looks it up by, under either rules.
        {{"--suggest", "李a"}, 1, "姓“李a”不在参考数据中."},
        {{"--suggest", "李a", "--rules", "standard"}, 1, "姓“李a”不在参考数据中."},
        {{"--suggest", "a李", "--rules", "standard"}, 1, "姓“a李”不在参考数据中."},
        {{"--suggest", "李 王"}, 1, "姓“李 王”不在参考数据中."},
    };
    for (const auto& c : cases) {
        const auto result = run(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.message;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err.substr(0, result.err.find('\n')), c.message);
    }
}

// What no surname, no single character or no text at all can mean is a mistake in the command,
// found before anything is read.
// A generation character that is also to be left out is used, and the user is told so, with
// or without blanks around it.
TEST_F(Suggest, AFixedCharacterAlsoExcludedIsUsedWithANote) {
    for (const std::string fixed : {"文", " 文", "文\t"}) {
        const auto result = run({"--suggest", "李", "--fixed", fixed, "--exclude", "文华", "--top",
                                 "3", "--unfiltered"});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        ASSERT_FALSE(result.out.empty());
        EXPECT_EQ(result.err, "辈分字“文”也在不用的字里；每个名字仍都带着它。\n") << fixed;
        for (const QByteArray& line : linesOf(result.out)) {
            EXPECT_TRUE(line.startsWith("李文")) << line.toStdString();
        }
    }
}

TEST_F(Suggest, OptionValuesThatCannotBeMeantAreUsageErrors) {
    const struct {
        std::vector<std::string> arguments;
        std::string message; // the first line of standard error
    } cases[] = {
        {{"--suggest", ""}, "--suggest takes a surname"},
        {{"--suggest", " \t"}, "--suggest takes a surname"},
        {{"--suggest", "李", "--fixed", "子子"}, "--fixed takes one Chinese character"},
        {{"--suggest", "李", "--fixed", "a"}, "--fixed takes one Chinese character"},
        // No more a name's character than a letter is.
        {{"--suggest", "李", "--fixed", "😀"}, "--fixed takes one Chinese character"},
        {{"--suggest", "李", "--fixed", "\xe0\xb8\x81"}, "--fixed takes one Chinese character"},
        {{"--suggest", "李", "--fixed", ""}, "--fixed takes one Chinese character"},
        {{"--suggest", "李\xff"}, "--suggest takes UTF-8 text"},
        {{"--suggest", "李", "--fixed", "\xe5\xad"}, "--fixed takes UTF-8 text"},
        {{"--suggest", "李", "--exclude", "明\xc0\xaf"}, "--exclude takes UTF-8 text"},
    };
    for (const auto& c : cases) {
        const auto result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.message;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err.substr(0, result.err.find('\n')), c.message);
        EXPECT_NE(result.err.find("Usage:"), std::string::npos) << c.message;
    }
}

// Whatever the pool holds, the text lines are UTF-8.
TEST_F(Suggest, TextLinesAreUtf8WhateverThePoolHolds) {
    fixture.execute("UPDATE name_characters SET pinyin = CAST(X'6A69FF' AS TEXT) "
                    "WHERE CNword = '佳'; "
                    "UPDATE name_characters SET meaning = CAST(X'FF41' AS TEXT); "
                    "UPDATE readings SET characters = replace(characters, '李', ''); "
                    "INSERT INTO readings VALUES (CAST(X'C0' AS TEXT), '李')");
    const auto result = run({"--suggest", "李", "--top", "1000"});
    EXPECT_EQ(result.signal, 0);
    const QByteArray out = QByteArray::fromStdString(result.out);
    EXPECT_EQ(QString::fromUtf8(out).toUtf8(), out) << result.out;
}

} // namespace

namespace {

// A file that no reading can use, or whose rows a reading could read otherwise than the ranking
// did, fails the suggestions with a message instead of listing nothing or listing wrong scores.
TEST_F(Suggest, TablesThatCannotRankNamesFailWithAMessage) {
    const struct {
        const char* what;
        std::string damage;
        std::string err;
    } cases[] = {
        {"an empty 81shu", "DELETE FROM \"81shu\"", "'' is not a valid integer value.\n"},
        {"an empty sancai", "DELETE FROM sancai", "'' is not a valid integer value.\n"},
        {"no element at all", "UPDATE \"81shu\" SET wuxing = NULL",
         "'' is not a valid integer value.\n"},
        // Found in index order by a reading, in file order by the ranking.
        {"a character twice",
         "INSERT INTO china VALUES ('佳', 30); CREATE INDEX strokes ON china (CNword, BH DESC)",
         "参考数据表 china 中“佳”有不止一行：文件已损坏，请换用新版的 wugeshu.dat.\n"},
        {"a number twice", "INSERT INTO \"81shu\" VALUES (8, '吉', 80, '金', '')",
         "参考数据表 81shu 中“8”有不止一行：文件已损坏，请换用新版的 wugeshu.dat.\n"},
        {"a score out of range", "UPDATE \"81shu\" SET FS = 1675037253 WHERE ID = 15",
         "参考数据表 81shu 中“15”一行的 FS 列：“1675037253”不是 0 到 100 的分数.\n"},
        {"a verdict that is no verdict", "UPDATE sancai SET JX = '()' WHERE SCWX = '金金金'",
         "参考数据表 sancai 中“金金金”一行的 JX 列：“()”不是吉凶的断语.\n"},
    };
    for (const auto& c : cases) {
        FixtureDatabase damaged;
        wuge::testing::addNamePool(damaged);
        damaged.execute(c.damage);
        CliInstallation installed(WUGE_CLI_PATH, damaged.directory());
        installed.writeSettings(
            "[database]\npassword=" + std::string(wuge::testing::kFixturePassword) + "\n");
        const auto result = installed.run({"--suggest", "李", "--unfiltered"});
        EXPECT_EQ(result.exitCode, 1) << c.what;
        EXPECT_EQ(result.out, "") << c.what;
        EXPECT_EQ(result.err, c.err) << c.what;
    }
}

// A character whose reading is empty or no syllable is left out of the names, and the user is
// told once which and why.
TEST_F(Suggest, ACharacterWithoutAReadingIsReportedOnce) {
    fixture.execute("UPDATE name_characters SET pinyin = '' WHERE CNword = '佳';"
                    "UPDATE name_characters SET pinyin = 'jing 1' WHERE CNword = '静'");
    const auto result = run({"--suggest", "王", "--unfiltered", "--top", "1000"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "name_characters 表第 2 行（佳）的 pinyin 列不可用，这一行不用于起名\n"
                          "name_characters 表第 6 行（静）的 pinyin 列不可用，这一行不用于起名\n");
    EXPECT_EQ(result.out.find("佳"), std::string::npos);
    EXPECT_EQ(result.out.find("静"), std::string::npos);
}

} // namespace
