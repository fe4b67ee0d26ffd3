#include "tests/support/cli_installation.h"
#include "tests/support/fixture_database.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

// Whatever a person types reaches wuge-cli as bytes; each kind of bad input gives a reading or
// the clear error, and never a crash.

namespace {

using wuge::testing::CliInstallation;
using wuge::testing::FixtureDatabase;
using wuge::testing::RunOutcome;

constexpr auto kNoStrokes = "'' is not a valid integer value.\n";
constexpr auto kNotUtf8AtFirstByte = "文本不是有效的 UTF-8（第 1 字节）.\n";

// The refusal of a name holding the control character U+00XX.
std::string controlIn(const std::string& hex) {
    return "名字里有控制字符 U+00" + hex + "（制表符、换行符之类），无法使用.\n";
}

std::string repeated(const std::string& text, std::size_t times) {
    std::string result;
    for (std::size_t i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

class BadInput : public ::testing::Test {
protected:
    void SetUp() override {
        fixture.addStandardRows();
        cli.writeSettings("[database]\npassword=" + std::string(wuge::testing::kFixturePassword) +
                          "\n");
    }

    RunOutcome run(const std::vector<std::string>& arguments, const std::string& input = {}) {
        RunOutcome result = cli.run(arguments, input);
        EXPECT_EQ(result.signal, 0) << result.err;
        return result;
    }

    FixtureDatabase fixture;
    CliInstallation cli{WUGE_CLI_PATH, fixture.directory()};
};

TEST_F(BadInput, NamesOnTheCommandLine) {
    // As long as Linux passes one argument (128 KiB); the batch test reads a longer one.
    const std::string longName = repeated("明", 40000);
    const struct {
        const char* what;
        std::string surname;
        std::string given;
        int exitCode;
        std::string outStart; // a reading begins with its name caption and first grid caption
        std::string err;
    } cases[] = {
        {"empty names", "", "", 1, "", kNoStrokes},
        {"blank names", " ", "  ", 1, "", kNoStrokes},
        // A control character is no part of a name, and would reach the terminal raw.
        {"tabs as the given name", " ", "\t \t", 1, "", controlIn("09")},
        {"blanks around the surname", " 李 ", "明", 0, " 李 明\n天格：(吉)\n", ""},
        {"a tab after the surname", " 李\t", "明", 1, "", controlIn("09")},
        // A given name of other than two bytes takes the two-part form, cut at byte positions.
        {"a blank after a one-character given name", "李", "明 ", 1, "", kNoStrokes},
        {"a line end after a one-character given name", "李", "明\n", 1, "", controlIn("0A")},
        // Only the first two characters of a given name count; the rest is part of the name.
        {"a long given name", "李", longName, 0, "李" + longName + "\n天格：(吉)\n", ""},
        {"a long surname", longName, "明", 1, "", kNoStrokes},
        {"control characters around the surname", "\x01\x1b李\x1f", "明", 1, "", controlIn("01")},
        {"DEL", "李\x7f", "明", 1, "", controlIn("7F")},
        {"an escape sequence as the given name", "李", "\x1b[31m", 1, "", controlIn("1B")},
        {"an escape sequence that clears the screen", "李", "小龙\x1b[2J", 1, "", controlIn("1B")},
        {"a C1 control, which GBK lacks", "李", "明\xc2\x9b", 1, "",
         "字符 U+009B 没有 GBK 编码，无法使用.\n"},
        {"invalid UTF-8", "\xff", "明", 1, "", kNotUtf8AtFirstByte},
        {"overlong UTF-8", "李", "\xc0\xaf", 1, "", kNotUtf8AtFirstByte},
        {"UTF-8 surrogate", "李", "\xed\xa0\x80", 1, "", kNotUtf8AtFirstByte},
        {"no GBK form", "李", "明\xe0\xb8\x81", 1, "", "字符 U+0E01 没有 GBK 编码，无法使用.\n"},
        {"emoji", "\xf0\x9f\x98\x80", "明", 1, "", "字符 U+1F600 没有 GBK 编码，无法使用.\n"},
        // Both names fail: the surname's failure is the one told, as in a batch.
        {"two names without GBK forms", "\xf0\x9f\x98\x80", "\xd5\xa1", 1, "",
         "字符 U+1F600 没有 GBK 编码，无法使用.\n"},
        {"a marker in the given name", "<BR>", "明", 1, "", kNoStrokes},
        {"markup after the given name", "李", "明华<BR><b>x</b>", 0,
         "李明华<BR><b>x</b>\n天格：(吉)\n", ""},
        {"SQL in the surname", "' OR 1=1 --", "明", 1, "", kNoStrokes},
        {"SQL in the given name", "李", "\"; DROP TABLE china; --", 1, "", kNoStrokes},
    };
    for (const auto& c : cases) {
        const RunOutcome result = run({c.surname, c.given});
        EXPECT_EQ(result.exitCode, c.exitCode) << c.what << ": " << result.err;
        EXPECT_TRUE(result.out.starts_with(c.outStart)) << c.what; // too long to print
        EXPECT_EQ(result.err, c.err) << c.what;
    }
}

TEST_F(BadInput, MarkersInTheNameBreakOnlyTheReportLines) {
    const RunOutcome result = run({"李", "明华<BR>"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(result.out.starts_with("李明华<BR>\n")) << result.out;
    EXPECT_NE(result.out.find("\n\n李明华\n的天格分析："), std::string::npos) << result.out;
}

TEST_F(BadInput, BatchLinesFailAloneAndTheRunGoesOn) {
    const std::string input = "李\t明\n"
                              "\t\n"
                              " \t \n"
                              "李\xff\t明\n"
                              "李\t\xe6\x98\n"
                              "李\t\xf0\x9f\x98\x80\n"
                              "' OR 1=1 --\t明\n"
                              "李\x01\t明华<BR>\n"
                              "\xf0\x9f\x98\x80\t\xd5\xa1\n"
                              "李\t小龙\t大吉\t大吉\n"
                              "李\t明\n";
    const RunOutcome result = run({"--batch"}, input);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "李明\t吉\t凶\t凶\t凶\t凶\t22\n"
                          "\terror: '' is not a valid integer value.\n"
                          "  \terror: '' is not a valid integer value.\n"
                          "李?明\terror: 文本不是有效的 UTF-8（第 4 字节）.\n"
                          "李??\terror: 文本不是有效的 UTF-8（第 1 字节）.\n"
                          "李?\terror: 字符 U+1F600 没有 GBK 编码，无法使用.\n"
                          "' OR 1=1 --明\terror: '' is not a valid integer value.\n"
                          "李?明华<BR>\terror: " +
                              controlIn("01") +
                              "??\terror: 字符 U+1F600 没有 GBK 编码，无法使用.\n"
                              // Tabs in the name forge no columns.
                              "李小龙大吉大吉\terror: " +
                              controlIn("09") + "李明\t吉\t凶\t凶\t凶\t凶\t22\n");
    EXPECT_EQ(result.err, "");
}

// A byte-order mark starts a file, not a name; NUL and a carriage return inside a line cannot be
// part of a name and never reach the output.
TEST_F(BadInput, BatchBytesThatAreNoPartOfAName) {
    const struct {
        const char* what;
        std::string input;
        std::string out;
    } cases[] = {
        {"a byte-order mark before the first line", "\xEF\xBB\xBF李\t明\n",
         "李明\t吉\t凶\t凶\t凶\t凶\t22\n"},
        {"a byte-order mark on a later line", "李\t明\n\xEF\xBB\xBF李\t明\n",
         "李明\t吉\t凶\t凶\t凶\t凶\t22\n"
         "?李明\terror: 字符 U+FEFF 没有 GBK 编码，无法使用.\n"},
        {"NUL in the given name", std::string("李\t明\0华\n", 12),
         "李明?华\terror: 名字里有空字符（NUL）或回车符.\n"},
        {"a carriage return inside the line", "李\r\t明\r\n",
         "李?明\terror: 名字里有空字符（NUL）或回车符.\n"},
        {"an escape sequence", "李\t小龙\x1b[2J\n", "李小龙?[2J\terror: " + controlIn("1B")},
    };
    for (const auto& c : cases) {
        const RunOutcome result = run({"--batch"}, c.input);
        EXPECT_EQ(result.out, c.out) << c.what;
        EXPECT_EQ(result.err, "") << c.what;
    }
}

// Input that cannot be read, and a database path that names no file to read, fail with a message
// instead of passing for an empty batch or waiting for ever.
TEST_F(BadInput, UnreadableInputAndDatabasePaths) {
    const auto program = cli.program().string();
    const auto errors = fixture.directory() / "stderr";
    const auto folderAsInput =
        std::system((program + " --batch < / 2> " + errors.string()).c_str());
    EXPECT_TRUE(WIFEXITED(folderAsInput) && WEXITSTATUS(folderAsInput) == 1) << folderAsInput;
    std::ifstream err(errors);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(err), {}), "无法读取标准输入.\n");

    const auto fifo = fixture.directory() / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const RunOutcome piped = run({"--db", fifo.string(), "李", "明"});
    EXPECT_EQ(piped.exitCode, 1);
    EXPECT_EQ(piped.err, fifo.string() + ": 不是普通文件，不能当作数据库打开.\n");

    const RunOutcome empty = run({"--db", "", "李", "明"});
    EXPECT_EQ(empty.exitCode, 2);
    EXPECT_EQ(empty.err.substr(0, empty.err.find('\n')), "--db takes a file name");
}

// A batch line longer than any name is refused in its place, showing only its start, and the
// batch goes on with the next line.
TEST_F(BadInput, AHundredThousandCharacterNameInABatchLine) {
    const std::string name = repeated("明", 100000);
    const RunOutcome result =
        run({"--batch"}, "李\t" + name + "\n" + name + "\t明\n李\t" + repeated("明", 681) + "\n");
    EXPECT_EQ(result.exitCode, 1);
    const std::string refused = "…\terror: 这一行超过 2048 字节，不是一个名字.\n";
    // 李 7, 明 8, 明 8: grids 8, 15, 16, 8, 23, score 26; a line of 2,047 bytes is read.
    EXPECT_EQ(result.out, "李" + repeated("明", 7) + refused + repeated("明", 8) + refused + "李" +
                              repeated("明", 681) + "\t吉\t凶\t吉\t吉\t凶\t26\n");
}

// A line too long for the memory allowed, or one that never ends (/dev/zero), holds no more than
// a name's worth of it: it is refused in place and the lines after it are read.
TEST_F(BadInput, ALineTooLongForTheMemoryIsRefusedInPlace) {
    if (wuge::testing::kUnderAddressSanitizer) {
        GTEST_SKIP() << "AddressSanitizer needs far more address space than the limit leaves";
    }
    constexpr std::size_t kAddressSpace = std::size_t{200} << 20;
    const std::string reading = "李明\t吉\t凶\t凶\t凶\t凶\t22\n";
    const std::string refused = "…\terror: 这一行超过 2048 字节，不是一个名字.\n";
    const struct {
        const char* what;
        std::string line;
        std::string shown;
    } cases[] = {
        {"a long name", "李\t" + repeated("明", (std::size_t{32} << 20) / 3),
         "李" + repeated("明", 7)},
        {"NUL bytes without a line end", std::string(std::size_t{64} << 20, '\0'),
         repeated("?", 8)},
    };
    for (const auto& c : cases) {
        const RunOutcome result =
            cli.run({"--batch"}, "李\t明\n" + c.line + "\n李\t明\n", {}, kAddressSpace);
        EXPECT_EQ(result.signal, 0) << result.err;
        EXPECT_EQ(result.exitCode, 1) << c.what;
        std::string expected = reading;
        expected.append(c.shown).append(refused).append(reading);
        EXPECT_EQ(result.out, expected) << c.what;
        EXPECT_EQ(result.err, "") << c.what;
    }
}

TEST_F(BadInput, HalfCharactersAtEverySplitPosition) {
    const std::string utf8 = "李明华";
    const std::string gbk = "\xc0\xee\xc3\xf7\xbb\xaa"; // 李明华 in GBK
    std::string input;
    std::vector<bool> whole;
    for (const std::string& name : {utf8, gbk}) {
        for (std::size_t cut = 1; cut < name.size(); ++cut) {
            input += "李\t" + name.substr(0, cut) + "\n";
            whole.push_back(name == utf8 && cut % 3 == 0);
        }
    }
    const RunOutcome result = run({"--batch"}, input);
    std::istringstream lines(result.out);
    std::string line;
    for (const bool isWhole : whole) {
        ASSERT_TRUE(std::getline(lines, line));
        const bool refused = line.find("\terror: 文本不是有效的 UTF-8") != std::string::npos;
        EXPECT_EQ(refused, !isWhole) << line;
    }
    EXPECT_FALSE(std::getline(lines, line)) << line;
}

} // namespace
