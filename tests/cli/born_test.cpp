#include "tests/support/cli_installation.h"
#include "tests/support/fixture_database.h"
#include "tests/support/name_pool_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

// wuge-cli --born: the chart as text and JSON, and every birth that gives none refused with its
// reason and exit code 2.

namespace {

using wuge::testing::CliInstallation;
using wuge::testing::FixtureDatabase;
using wuge::testing::RunOutcome;

class Born : public ::testing::Test {
protected:
    RunOutcome run(const std::vector<std::string>& arguments) {
        RunOutcome result = cli.run(arguments, {});
        EXPECT_EQ(result.signal, 0) << result.err;
        return result;
    }

    QJsonObject json(const std::vector<std::string>& arguments) {
        const RunOutcome result = run(arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return QJsonDocument::fromJson(QByteArray::fromStdString(result.out)).object();
    }

    FixtureDatabase fixture;
    CliInstallation cli{WUGE_CLI_PATH, fixture.directory()};
};

TEST_F(Born, JsonHasThePillarsCountsDayMasterAndFavourableElements) {
    const QJsonObject chart = json({"--born", "2000-01-01T12:00", "--json"});
    const QJsonObject pillars = chart[u"pillars"].toObject();
    EXPECT_EQ(pillars[u"year"].toString(), QStringLiteral("己卯"));
    EXPECT_EQ(pillars[u"month"].toString(), QStringLiteral("丙子"));
    EXPECT_EQ(pillars[u"day"].toString(), QStringLiteral("戊午"));
    EXPECT_EQ(pillars[u"hour"].toString(), QStringLiteral("戊午"));
    const QJsonObject elements = chart[u"elements"].toObject();
    EXPECT_EQ(elements[u"木"].toInt(), 1);
    EXPECT_EQ(elements[u"火"].toInt(), 3);
    EXPECT_EQ(elements[u"土"].toInt(), 3);
    EXPECT_EQ(elements[u"金"].toInt(-1), 0);
    EXPECT_EQ(elements[u"水"].toInt(), 1);
    EXPECT_EQ(chart[u"dayMaster"].toString(), QStringLiteral("戊"));
    EXPECT_EQ(chart[u"favourable"].toArray(),
              (QJsonArray{QStringLiteral("金"), QStringLiteral("水")}));

    EXPECT_EQ(chart[u"hiddenStems"].toObject()[u"day"].toString(), QStringLiteral("丁己"));
    const QJsonObject pillarElements = chart[u"pillarElements"].toObject();
    EXPECT_EQ(pillarElements[u"year"].toString(), QStringLiteral("土木"));
    EXPECT_EQ(pillarElements[u"month"].toString(), QStringLiteral("火水"));
    EXPECT_EQ(pillarElements[u"hour"].toString(), QStringLiteral("土火"));

    const QJsonObject threePillars = json({"--json", "--born", "2000-01-01"});
    EXPECT_TRUE(threePillars[u"pillars"].toObject()[u"hour"].isNull());
    EXPECT_TRUE(threePillars[u"hiddenStems"].toObject()[u"hour"].isNull());
    EXPECT_TRUE(threePillars[u"pillarElements"].toObject()[u"hour"].isNull());

    const QJsonObject west = json({"--born", "2000-01-01T12:00", "--longitude", "87.6", "--json"});
    EXPECT_EQ(west[u"solarTime"].toString(), QStringLiteral("2000-01-01 09:47"));
    EXPECT_EQ(west[u"pillars"].toObject()[u"hour"].toString(), QStringLiteral("丁巳"));

    const QJsonObject midnight =
        json({"--born", "2000-01-01T23:30", "--day-change", "midnight", "--json"});
    EXPECT_EQ(midnight[u"pillars"].toObject()[u"day"].toString(), QStringLiteral("戊午"));

    const QJsonObject summer = json({"--born", "1988-07-02T01:30", "--json"});
    EXPECT_TRUE(summer[u"summerTime"].toBool());
    EXPECT_EQ(summer[u"pillars"].toObject()[u"hour"].toString(), QStringLiteral("壬子"));
    EXPECT_FALSE(summer[u"notes"].toArray().isEmpty());
}

TEST_F(Born, TextNamesThePillarsAndTheSummerTime) {
    const RunOutcome result = run({"--born", "1988-07-01T10:00"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("四柱：戊辰 戊午 丁巳 乙巳\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("喜用神：木、火\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("夏令时"), std::string::npos) << result.out;
}

TEST_F(Born, BirthsThatGiveNoChartExitWithTwo) {
    const struct {
        std::vector<std::string> arguments;
        std::string errStart;
    } cases[] = {
        {{"--born", "2026-02-30"}, "2026-02-30 这一天不存在\n"},
        {{"--born", "1899-12-31"}, "出生日期须在 1900 至 2100 年之间"},
        {{"--born", "2101-01-01T00:00"}, "出生日期须在 1900 至 2100 年之间"},
        {{"--born", "2000-01-01T24:00"}, "24:00 不是一天中的时刻"},
        {{"--born", "1988-04-17T02:30"}, "1988-04-17 02:30 在中国不存在"},
        {{"--born", "1988-09-11T01:30"}, "1988-09-11 01:30 在中国出现两次"},
        {{"--born", "2000-01-01T12:00", "--longitude", "181"}, "经度须是 -180 至 180"},
        {{"--born", "2000-01-01T12:00", "--longitude", "east"}, "经度须是 -180 至 180"},
        {{"--born", "2000-01-01", "--day-change", "noon"}, "--day-change takes midnight"},
        {{"--longitude", "116"}, "--longitude needs --born"},
        {{"--born", "2000-01-01", "李", "明"}, "--born takes no names"},
    };
    for (const auto& c : cases) {
        const RunOutcome result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.errStart;
        EXPECT_TRUE(result.out.empty()) << result.out;
        EXPECT_EQ(result.err.substr(0, c.errStart.size()), c.errStart) << result.err;
    }
    // Given as standard time, the skipped reading has its chart.
    const RunOutcome standard = run({"--born", "1988-04-17T02:30", "--standard-time"});
    EXPECT_EQ(standard.exitCode, 0) << standard.err;
}

// Ranked for a chart or for elements the parent picks: the rows name each character's element,
// ? for a character without one (the fixture has none), and the same names keep their scores.
TEST_F(Born, SuggestionsWithABirthNameTheirCharactersElements) {
    wuge::testing::addNamePool(fixture);
    cli.writeSettings("[database]\npassword=" + std::string(wuge::testing::kFixturePassword) +
                      "\n");
    const RunOutcome plain = run({"--suggest", "王", "--top", "3"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{"--born", "2000-01-01T12:00"},
          std::vector<std::string>{"--elements", "金水"}}) {
        std::vector<std::string> arguments = {"--suggest", "王", "--top", "3"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        const RunOutcome ranked = run(arguments);
        ASSERT_EQ(ranked.exitCode, 0) << ranked.err;
        std::string withoutElements;
        for (std::size_t start = 0; start < ranked.out.size();) {
            const std::size_t end = ranked.out.find('\n', start);
            const std::string line = ranked.out.substr(start, end - start);
            EXPECT_TRUE(line.ends_with("\t??")) << line;
            withoutElements += line.substr(0, line.rfind('\t')) + "\n";
            start = end + 1;
        }
        EXPECT_EQ(withoutElements, plain.out);
        arguments.emplace_back("--json");
        const RunOutcome json = run(arguments);
        EXPECT_NE(json.out.find("\"elements\":[\"\",\"\"]"), std::string::npos) << json.out;
    }
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--suggest", "王", "--elements", "金金"},
          std::vector<std::string>{"--suggest", "王", "--elements", "金银"},
          std::vector<std::string>{"--suggest", "王", "--elements", ""},
          std::vector<std::string>{"--elements", "金"}}) {
        const RunOutcome refused = run(bad);
        EXPECT_EQ(refused.exitCode, 2) << refused.err;
        EXPECT_TRUE(refused.out.empty());
    }
}

} // namespace
