#include "app/common/shortlist_store.h"
#include "tests/support/cli_installation.h"
#include "tests/support/temporary_directory.h"

#include <QFile>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace Qt::Literals::StringLiterals;
using wuge::ShortlistEntry;

// wuge-cli --shortlist reads the window's file from the user's data folder, here a folder of
// the test's own (XDG_DATA_HOME, which the program inherits).
class ShortlistCommand : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(dataHome.path().string()));
    }
    void TearDown() override { qunsetenv("XDG_DATA_HOME"); }

    wuge::testing::RunOutcome run(const std::vector<std::string>& arguments) const {
        return cli.run(arguments);
    }

    wuge::testing::TemporaryDirectory dataHome;
    wuge::testing::TemporaryDirectory programDirectory;
    wuge::testing::CliInstallation cli{WUGE_CLI_PATH, programDirectory.path()};
};

TEST_F(ShortlistCommand, PrintsTheKeptNamesInOrder) {
    wuge::writeShortlist(wuge::shortlistPath(),
                         {{u"王"_s, u"静静"_s, u"女"_s}, {u"欧阳"_s, u"明"_s, u"不限"_s}});
    const auto text = run({"--shortlist"});
    EXPECT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.out, "王\t静静\t女\n欧阳\t明\t不限\n");
    const auto json = run({"--shortlist", "--json"});
    EXPECT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(json.out, "{\"gender\":\"女\",\"givenName\":\"静静\",\"surname\":\"王\"}\n"
                        "{\"gender\":\"不限\",\"givenName\":\"明\",\"surname\":\"欧阳\"}\n");
}

// The file is JSON that anything may have written: what would act on a terminal or is no
// character at all never reaches the output as it is.
TEST_F(ShortlistCommand, ControlsAndLoneSurrogatesNeverReachTheOutput) {
    const std::filesystem::path file = dataHome.path() / "wuge" / "shortlist.json";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file)
        << R"({"format":"wuge-shortlist","version":1,"names":[)"
           R"({"surname":"王\u007f","givenName":"静\u009b静\ud800","gender":"女"}]})";
    const auto text = run({"--shortlist"});
    EXPECT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.out, "王\uFFFD\t静\uFFFD静\uFFFD\t女\n");
    const auto json = run({"--shortlist", "--json"});
    EXPECT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(json.out, R"({"gender":"女","givenName":"静\u009b静)"
                        "\uFFFD"
                        R"(","surname":"王\u007f"})"
                        "\n");
}

TEST_F(ShortlistCommand, NoShortlistPrintsNothing) {
    const auto result = run({"--shortlist"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
}

// A damaged file is reported and left where it is, for the window to set aside.
TEST_F(ShortlistCommand, DamagedFileReportedAndLeftAsItIs) {
    const QString path = wuge::shortlistPath();
    wuge::writeShortlist(path, {});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"names":[]})");
    file.close();
    const auto result = run({"--shortlist"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "收藏文件 " + path.toStdString() + " 已损坏：不是本程序的收藏文件.\n");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(R"({"names":[]})"));
}

// The data folder's name is bytes; one that is not UTF-8 still holds the list, whether
// XDG_DATA_HOME names it or HOME the folder above it.
TEST_F(ShortlistCommand, ADataFolderNamedInOtherBytesIsRead) {
    const std::filesystem::path home = dataHome.path() / "\xff\xfe";
    const std::filesystem::path folder = home / ".local" / "share";
    std::filesystem::create_directories(folder / "wuge");
    std::ofstream(folder / "wuge" / "shortlist.json")
        << R"({"format":"wuge-shortlist","version":1,"names":[)"
           R"({"surname":"王","givenName":"静静","gender":"女"}]})";
    const QByteArray userHome = qgetenv("HOME");
    for (const bool byHome : {false, true}) {
        if (byHome) {
            qunsetenv("XDG_DATA_HOME");
            qputenv("HOME", QByteArray::fromStdString(home.string()));
        } else {
            qputenv("XDG_DATA_HOME", QByteArray::fromStdString(folder.string()));
        }
        const auto result = run({"--shortlist"});
        EXPECT_EQ(result.exitCode, 0) << byHome << ": " << result.err;
        EXPECT_EQ(result.out, "王\t静静\t女\n") << byHome;
    }
    qputenv("HOME", userHome);
}

// Only a regular file is read: a link to a device that never ends, or a pipe that never
// speaks, is refused.
TEST_F(ShortlistCommand, AFileThatIsNoFileIsRefused) {
    const std::filesystem::path file = dataHome.path() / "wuge" / "shortlist.json";
    std::filesystem::create_directories(file.parent_path());
    for (const bool pipe : {false, true}) {
        std::filesystem::remove(file);
        if (pipe) {
            ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
        } else {
            std::filesystem::create_symlink("/dev/zero", file);
        }
        // The limit turns a read that never ends into a failure instead of a full memory.
        const std::size_t addressSpace =
            wuge::testing::kUnderAddressSanitizer ? 0 : std::size_t{512} << 20;
        const auto result = cli.run({"--shortlist"}, {}, {}, addressSpace);
        EXPECT_EQ(result.exitCode, 1) << pipe;
        EXPECT_EQ(result.err, "收藏文件 " + file.string() + " 不是普通文件，无法读取.\n");
    }
}

TEST_F(ShortlistCommand, OtherCommandsAlongsideAreAUsageError) {
    for (const auto& arguments :
         std::vector<std::vector<std::string>>{{"--shortlist", "李", "明"},
                                               {"--shortlist", "--batch"},
                                               {"--shortlist", "--suggest", "李"}}) {
        const auto result = run(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments.back();
        EXPECT_TRUE(result.err.starts_with("--shortlist takes no names, --batch or --suggest\n"))
            << result.err;
    }
}

} // namespace
