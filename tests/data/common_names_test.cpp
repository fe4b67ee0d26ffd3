// Every one-character given name among the common characters, under every common surname, reads
// through the real reference database without an error: the data has a stroke count for each
// character and a reading for each number and combination that these names produce.
#include <QProcess>
#include <QStringList>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

std::vector<std::string> words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> result;
    for (std::string word; stream >> word;) {
        result.push_back(word);
    }
    return result;
}

TEST(CommonNames, AllReadWithoutError) {
    std::ifstream file(WUGE_COMMON_NAMES);
    std::vector<std::vector<std::string>> lists;
    for (std::string line; std::getline(file, line);) {
        if (!line.starts_with('#')) {
            lists.push_back(words(line));
        }
    }
    ASSERT_EQ(lists.size(), 2u);
    QByteArray batch;
    for (const auto& surname : lists[0]) {
        for (const auto& given : lists[1]) {
            batch.append(surname).append('\t').append(given).append('\n');
        }
    }

    QProcess cli;
    cli.start(QStringLiteral(WUGE_CLI), {QStringLiteral("--batch")});
    cli.write(batch);
    cli.closeWriteChannel();
    ASSERT_TRUE(cli.waitForFinished(120000));
    const QByteArray out = cli.readAllStandardOutput();
    const auto lines = out.trimmed().split('\n');
    EXPECT_EQ(lines.size(), static_cast<qsizetype>(lists[0].size() * lists[1].size()));
    for (const QByteArray& line : lines) {
        EXPECT_FALSE(line.contains("\terror: ")) << line.toStdString();
    }
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
}

} // namespace
