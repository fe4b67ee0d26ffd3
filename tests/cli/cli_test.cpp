#include "app/common/settings.h"
#include "tests/support/cli_installation.h"
#include "tests/support/fixture_database.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace Qt::Literals::StringLiterals;
using wuge::testing::CliInstallation;
using wuge::testing::FixtureDatabase;

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        fixture.addStandardRows();
        writeSettings("[database]\npassword=" + std::string(wuge::testing::kFixturePassword) +
                      "\n");
    }

    void writeSettings(const std::string& text) { cli.writeSettings(text); }

    Outcome run(const QStringList& arguments, const QByteArray& input = {}) {
        std::vector<std::string> bytes;
        for (const QString& argument : arguments) {
            bytes.push_back(argument.toStdString());
        }
        auto result = cli.run(bytes, input.toStdString());
        EXPECT_EQ(result.signal, 0);
        return {result.exitCode, std::move(result.out), std::move(result.err)};
    }

    FixtureDatabase fixture;
    CliInstallation cli{WUGE_CLI_PATH, fixture.directory()};
};

std::string errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no error";
}

QStringList args(std::initializer_list<const char*> list) {
    QStringList result;
    for (const char* a : list) {
        result << QString::fromUtf8(a);
    }
    return result;
}

TEST_F(CommandLine, PrintsCaptionsThenTheReport) {
    const Outcome result = run(args({"李", "明"}));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // 李 7, 明 8: grids 8, 15, 9, 1, 15; FS = number; sancai 60 → 0.72+3.3+1.44+0.09+3.3+13.2
    EXPECT_EQ(result.out, "李明\n天格：(吉)\n人格：(凶)\n地格：(凶)\n外格：(凶)\n总格：(凶)\n"
                          "得分：(22)\n\n"
                          "李明的天格分析： （吉） （天格乃祖先留下来的，其数理对人影响不大。）\n\n"
                          "数8第一段\n第二段\n\n"
                          "李明的人格分析： （凶） （人格，又称\"主运\"，是整个姓名的中心点，"
                          "人一生的命运，均由此人格推断。）\n\n数15第一段\n第二段\n\n"
                          "李明的地格分析： （凶） （称为\"前运\"，主管人中年以前的活动力）\n\n"
                          "数9第一段\n第二段\n\n"
                          "李明的外格分析： （凶） （外格又称变格，影响人的社交能力、智慧等，"
                          "其数理不用重点去看。）\n\n数1第一段\n第二段\n\n"
                          "李明的总格分析： （凶） （又称\"后运\",主中年至晚年的命运。）\n\n"
                          "数15第一段\n第二段\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(CommandLine, JsonHasEveryPartOfTheReading) {
    const Outcome result = run(args({"--json", "欧阳", "明华"}));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const QJsonObject json =
        QJsonDocument::fromJson(QByteArray::fromStdString(result.out)).object();
    EXPECT_EQ(json[u"name"].toString(), QStringLiteral("欧阳明华"));
    const QJsonObject grids = json[u"grids"].toObject();
    EXPECT_EQ(grids[u"heaven"].toInt(), 33);
    EXPECT_EQ(grids[u"person"].toInt(), 40);
    EXPECT_EQ(grids[u"earth"].toInt(), 22);
    EXPECT_EQ(grids[u"outer"].toInt(), 14);
    EXPECT_EQ(grids[u"total"].toInt(), 54);
    EXPECT_EQ(json[u"verdicts"].toObject()[u"heaven"].toString(), QStringLiteral("凶"));
    EXPECT_EQ(json[u"scores"].toObject()[u"total"].toInt(), 54);
    EXPECT_EQ(json[u"elements"].toObject()[u"earth"].toString(), QStringLiteral("木"));
    EXPECT_EQ(json[u"sancai"].toObject()[u"key"].toString(), QStringLiteral("火水木"));
    EXPECT_EQ(json[u"sancai"].toObject()[u"score"].toInt(), 60);
    EXPECT_EQ(json[u"score"].toInt(), 42); // 2.97 + 8.8 + 3.52 + 1.26 + 11.88 + 13.2 = 41.63
    EXPECT_TRUE(json[u"report"].toString().startsWith(QStringLiteral("欧阳明华的天格分析：")));
}

TEST_F(CommandLine, BatchReadsEveryLineAndGoesOnAfterAFailure) {
    const QByteArray input = "李\t明\r\n王\t龘\n\n李\t明华\nno tab here\n李\t\xff\n";
    const Outcome text = run(args({"--batch"}), input);
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_EQ(text.out, "李明\t吉\t凶\t凶\t凶\t凶\t22\n"
                        "王龘\terror: '' is not a valid integer value.\n"
                        "李明华\t吉\t凶\t吉\t吉\t凶\t28\n"
                        "no tab here\terror: 这一行没有分隔姓和名的制表符.\n"
                        "李?\terror: 文本不是有效的 UTF-8（第 1 字节）.\n");

    const Outcome json = run(args({"--batch", "--json"}), input);
    EXPECT_EQ(json.exitCode, 1);
    const QList<QByteArray> lines = QByteArray::fromStdString(json.out).trimmed().split('\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(QJsonDocument::fromJson(lines[0]).object()[u"score"].toInt(), 22);
    const QJsonObject failed = QJsonDocument::fromJson(lines[1]).object();
    EXPECT_EQ(failed[u"name"].toString(), QStringLiteral("王龘"));
    EXPECT_EQ(failed[u"error"].toString(), QStringLiteral("'' is not a valid integer value."));
}

TEST_F(CommandLine, FailuresGoToStandardErrorAsTheErrorBoxShowsThem) {
    const auto other = QString::fromStdString((fixture.directory() / "other.dat").string());
    std::filesystem::copy_file(fixture.path(), other.toStdString());
    std::filesystem::remove(fixture.path());
    const struct {
        QStringList arguments;
        std::string settings;
        int exitCode;
        std::string err;
    } cases[] = {
        {args({"李", "明"}), "", 1, fixture.path().string() + ": unable to open database file.\n"},
        {QStringList{QStringLiteral("--db"), other, QStringLiteral("李"), QStringLiteral("明")},
         "[database]\npassword=wrong\n", 1, other.toStdString() + ": file is not a database.\n"},
        {args({"李", "\xF0\x9F\x98\x80"}), "", 1, "字符 U+1F600 没有 GBK 编码，无法使用.\n"},
        {args({"李", "明"}), "[database\n", 1, "malformed"},
    };
    for (const auto& c : cases) {
        if (!c.settings.empty()) {
            writeSettings(c.settings);
        }
        const Outcome result = run(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
        EXPECT_EQ(result.out, "");
        if (c.err != "malformed") {
            EXPECT_EQ(result.err, c.err);
        } else {
            EXPECT_NE(result.err.find((fixture.directory() / "wuge.ini").string()),
                      std::string::npos)
                << result.err;
        }
    }
}

// The grid rules come from [reading] rules unless --rules overrides them; the JSON names them.
// 李 7 明 8: the outer grid is 1 under the program's rules and 2 under the standard ones.
TEST_F(CommandLine, GridRulesFromTheSettingOrTheOption) {
    const std::string password =
        "[database]\npassword=" + std::string(wuge::testing::kFixturePassword) + "\n";
    const struct {
        std::string reading; // the [reading] section of wuge.ini
        QStringList arguments;
        QByteArray input;
        QString rules;
        int outer;
    } cases[] = {
        {"", args({"--json", "李", "明"}), {}, u"program"_s, 1},
        {"", args({"--json", "--rules", "standard", "李", "明"}), {}, u"standard"_s, 2},
        {"rules=standard", args({"--json", "李", "明"}), {}, u"standard"_s, 2},
        {"rules=Standard", args({"--json", "--rules", "program", "李", "明"}), {}, u"program"_s, 1},
        {"rules=program", args({"--json", "--batch", "--rules", "STANDARD"}), "李\t明\n",
         u"standard"_s, 2},
    };
    for (const auto& c : cases) {
        writeSettings(password + (c.reading.empty() ? "" : "[reading]\n" + c.reading + "\n"));
        const Outcome result = run(c.arguments, c.input);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        const QJsonObject json =
            QJsonDocument::fromJson(QByteArray::fromStdString(result.out)).object();
        EXPECT_EQ(json[u"rules"].toString(), c.rules) << c.reading;
        EXPECT_EQ(json[u"grids"].toObject()[u"outer"].toInt(), c.outer) << c.reading;
    }
}

TEST_F(CommandLine, DatabaseOptionNamesAnotherFile) {
    const auto other = fixture.directory() / "other.dat";
    std::filesystem::rename(fixture.path(), other);
    const Outcome result =
        run(QStringList{QStringLiteral("--db"), QString::fromStdString(other.string()),
                        QStringLiteral("李"), QStringLiteral("明")});
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST_F(CommandLine, UsageErrorsExitWithTwo) {
    const QStringList cases[] = {{},
                                 args({"李"}),
                                 args({"李", "明", "华"}),
                                 args({"--nope", "a", "b"}),
                                 args({"--batch", "李", "明"}),
                                 args({"--db"}),
                                 args({"--rules", "strict", "李", "明"}),
                                 args({"李", "明", "--rules"}),
                                 args({"--help-all"})};
    for (const auto& arguments : cases) {
        const Outcome result = run(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments.join(u' ').toStdString();
        EXPECT_NE(result.err.find("Usage:"), std::string::npos) << result.err;
    }
}

// The help offers only what the tool takes: no --help-all, which is refused like any unknown
// option.
TEST_F(CommandLine, HelpOffersOnlyItsOwnOptions) {
    for (const char* help : {"--help", "-h"}) {
        const Outcome result = run(args({help}));
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_NE(result.out.find("--help "), std::string::npos) << result.out;
        EXPECT_EQ(result.out.find("help-all"), std::string::npos) << result.out;
    }
}

// A settings file far larger than any real one is refused with its name, not read whole.
TEST_F(CommandLine, SettingsFileFarTooLargeIsRefused) {
    writeSettings("[database]\npassword=" + std::string(wuge::testing::kFixturePassword) + "\n" +
                  std::string(65 << 10, ';'));
    const Outcome result = run(args({"李", "明"}));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "设置文件 " + (fixture.directory() / "wuge.ini").string() +
                              " 太大（超过 64 KB），不像设置文件，没有读取.\n");
}

// An option given twice is a mistake, not a second thought that wins.
TEST_F(CommandLine, AnOptionGivenTwiceIsAUsageError) {
    const struct {
        QStringList arguments;
        std::string message;
    } cases[] = {
        {args({"--json", "--json", "李", "明"}), "--json is given more than once"},
        {args({"--rules", "standard", "--rules", "program", "李", "明"}),
         "--rules is given more than once"},
        {args({"--db", "a.dat", "--db=b.dat", "李", "明"}), "--db is given more than once"},
        {args({"--suggest", "李", "--top", "5", "--top", "6"}), "--top is given more than once"},
        {args({"--suggest", "李", "--suggest", "王"}), "--suggest is given more than once"},
    };
    for (const auto& c : cases) {
        const Outcome result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.message;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err.substr(0, result.err.find('\n')), c.message);
        EXPECT_NE(result.err.find("Usage:"), std::string::npos) << c.message;
    }
}

TEST_F(CommandLine, InvalidUtf8NamesAreRefused) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"\xff", "x"}, {"李", "\xff"}, {"--db", "x.dat", "\xff", "x"}}) {
        const auto result = cli.run(arguments);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, "文本不是有效的 UTF-8（第 1 字节）.\n");
    }
}

// Only names must be UTF-8: the program's own path and --db are bytes, passed on unchanged.
TEST_F(CommandLine, PathsThatAreNotUtf8AreUsedAsTheyAre) {
    const auto folder = fixture.directory() / "\xff\xfe";
    std::filesystem::create_directory(folder);
    std::filesystem::copy_file(fixture.path(), folder / "\xfa.dat");
    const auto named = cli.run({"--db", (folder / "\xfa.dat").string(), "李", "明"});
    EXPECT_EQ(named.exitCode, 0) << named.err;
    EXPECT_TRUE(named.out.starts_with("李明\n天格：(吉)\n")) << named.out;

    // Qt cannot name a settings file in such a folder, so this copy uses the default password.
    FixtureDatabase withDefaultPassword(wuge::defaultSettings().databasePassword.toStdString());
    withDefaultPassword.addStandardRows();
    std::filesystem::copy_file(withDefaultPassword.path(), folder / "wugeshu.dat");
    const CliInstallation moved(WUGE_CLI_PATH, folder);
    const auto beside = moved.run({"李", "明"});
    EXPECT_EQ(beside.exitCode, 0) << beside.err;
    EXPECT_TRUE(beside.out.starts_with("李明\n天格：(吉)\n")) << beside.out;
}

TEST_F(CommandLine, OutputThatCannotBeWrittenIsAFailure) {
    const std::vector<std::string> cases[] = {
        {"李", "明"}, {"--json", "李", "明"}, {"--batch"}, {"--batch", "--json"}, {"--help"}};
    for (const auto& arguments : cases) {
        const auto result = cli.run(arguments, "李\t明\n王\t龘\n", "/dev/full");
        EXPECT_EQ(result.exitCode, 1) << arguments[0];
        EXPECT_EQ(result.err, "无法写出结果.\n") << arguments[0];
    }
}

// A batch that waits for its next line holds no lock: a writer gets in, and the next line is
// read from what it wrote.
TEST_F(CommandLine, AWriterGetsInWhileABatchWaitsForInput) {
    auto batch = cli.start({"--batch"});
    batch.write("李\t明\n");
    EXPECT_EQ(batch.readLine(), "李明\t吉\t凶\t凶\t凶\t凶\t22");
    fixture.execute("UPDATE china SET BH = 8 WHERE CNword = '李'");
    batch.write("李\t明\n");
    EXPECT_EQ(batch.readLine(), "李明\t凶\t吉\t凶\t凶\t吉\t23");
    EXPECT_EQ(batch.finish(), 0);
}

// Nor does a batch hold the lock while it waits for the rest of a line that has begun to
// arrive, whether in its first group or after a whole group: before it waits, it lets writers in
// and shows what it has read.
TEST_F(CommandLine, AWriterGetsInWhileABatchWaitsForTheRestOfALine) {
    const auto readWithAPartLineWaiting = [&](int wholeLines) {
        fixture.execute("UPDATE china SET BH = 7 WHERE CNword = '李'");
        auto batch = cli.start({"--batch"});
        std::string lines;
        for (int i = 0; i < wholeLines; ++i) {
            lines += "李\t明\n";
        }
        batch.write(lines + "李");
        for (int i = 0; i < wholeLines; ++i) {
            ASSERT_EQ(batch.readLine(), "李明\t吉\t凶\t凶\t凶\t凶\t22");
        }
        EXPECT_EQ(errorOf([&] { fixture.execute("UPDATE china SET BH = 8 WHERE CNword = '李'"); }),
                  "no error");
        batch.write("\t明\n");
        EXPECT_EQ(batch.readLine(), "李明\t凶\t吉\t凶\t凶\t吉\t23");
        EXPECT_EQ(batch.finish(), 0);
    };
    for (const int wholeLines : {1, 65}) {
        SCOPED_TRACE(std::to_string(wholeLines) + " lines and part of the next");
        readWithAPartLineWaiting(wholeLines);
    }
}

// Nor while its output waits for a reader that is slow to take it.
TEST_F(CommandLine, AWriterGetsInWhileABatchWaitsForItsOutputToBeRead) {
    constexpr int kLines = 1000; // far more JSON than the pipe and the output buffer hold
    auto batch = cli.start({"--batch", "--json"});
    std::string lines;
    for (int i = 0; i < kLines; ++i) {
        lines += "李\t明\n";
    }
    batch.write(lines);
    batch.waitForFullOutput();
    EXPECT_EQ(errorOf([&] { fixture.execute("UPDATE china SET BH = 8 WHERE CNword = '李'"); }),
              "no error");
    batch.write("李\t明\n");
    std::string last;
    for (int i = 0; i <= kLines; ++i) {
        last = batch.readLine();
    }
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(last)).object()[u"score"].toInt(),
              23);
    EXPECT_EQ(batch.finish(), 0);
}

} // namespace
