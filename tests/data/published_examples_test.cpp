// The published worked examples, end to end through wuge-cli and the built reference database:
// under the standard rules they give the numbers the reference pages give, and the program's own
// rules still give theirs.
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <array>
#include <gtest/gtest.h>

namespace {

TEST(PublishedExamples, GridsUnderEitherRules) {
    const struct {
        const char* rules;
        const char* surname;
        const char* given;
        std::array<int, 5> grids; // heaven, person, earth, outer, total
    } cases[] = {
        {"standard", "张", "伟", {12, 22, 12, 2, 22}},
        {"standard", "司马", "光", {15, 16, 7, 6, 21}},
        {"program", "张", "伟", {12, 22, 12, 1, 22}},
        {"program", "司马", "光", {16, 21, 7, 1, 21}},
    };
    for (const auto& c : cases) {
        QProcess cli;
        cli.start(QStringLiteral(WUGE_CLI),
                  {QStringLiteral("--json"), QStringLiteral("--rules"), QString::fromUtf8(c.rules),
                   QString::fromUtf8(c.surname), QString::fromUtf8(c.given)});
        ASSERT_TRUE(cli.waitForFinished(60000));
        ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        const QJsonObject json = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
        EXPECT_EQ(json[u"rules"].toString(), QString::fromUtf8(c.rules));
        const QJsonObject grids = json[u"grids"].toObject();
        const std::array<int, 5> shown{grids[u"heaven"].toInt(), grids[u"person"].toInt(),
                                       grids[u"earth"].toInt(), grids[u"outer"].toInt(),
                                       grids[u"total"].toInt()};
        EXPECT_EQ(shown, c.grids) << c.rules << " " << c.surname << c.given;
    }
}

} // namespace
