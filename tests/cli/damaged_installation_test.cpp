#include "tests/support/cli_installation.h"
#include "tests/support/fixture_database.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <unistd.h>

// A damaged installation gives its clear message, exit code 1 and nothing on standard output;
// the program never writes or changes a file beside itself.

namespace {

namespace fs = std::filesystem;
using wuge::testing::CliInstallation;
using wuge::testing::FixtureDatabase;
using wuge::testing::kFixturePassword;

const std::string kGoodSettings = "[database]\npassword=" + std::string(kFixturePassword) + "\n";

std::string contents(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void overwrite(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Every entry of the directory with its kind, bytes and modification time.
std::map<fs::path, std::string> snapshot(const fs::path& directory) {
    std::map<fs::path, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(directory)) {
        const auto time = entry.last_write_time().time_since_epoch().count();
        entries[entry.path()] = entry.is_directory()
                                    ? "directory " + std::to_string(time)
                                    : std::to_string(time) + " " + contents(entry.path());
    }
    return entries;
}

// Breaks one part of an installation.
using Damage = std::function<void(FixtureDatabase&, const CliInstallation&)>;

Damage databaseBytes(const std::function<std::string(const std::string&)>& change) {
    return [change](FixtureDatabase& fixture, const CliInstallation&) {
        overwrite(fixture.path(), change(contents(fixture.path())));
    };
}

Damage statement(const std::string& sql) {
    return [sql](FixtureDatabase& fixture, const CliInstallation&) { fixture.execute(sql); };
}

// The table rebuilt with only the columns named: this SQLite has no DROP COLUMN.
Damage keepColumns(const std::string& table, const std::string& columns) {
    return statement("CREATE TABLE kept AS SELECT " + columns + " FROM " + table + "; DROP TABLE " +
                     table + "; ALTER TABLE kept RENAME TO " + table);
}

Damage settings(const std::string& text) {
    return [text](FixtureDatabase&, const CliInstallation& cli) { cli.writeSettings(text); };
}

std::string randomBytes(std::size_t size) {
    std::string bytes(size, '\0');
    unsigned state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 16);
    }
    return bytes;
}

TEST(DamagedInstallation, GivesAClearMessageAndChangesNothing) {
    // The engine's messages are preceded by the database's path; the lookups' own are not.
    const struct {
        const char* what;
        Damage damage;
        std::string err;
    } cases[] = {
        {"no database",
         [](FixtureDatabase& fixture, const CliInstallation&) { fs::remove(fixture.path()); },
         "unable to open database file.\n"},
        {"an empty file", databaseBytes([](const std::string&) { return std::string(); }),
         "no such table: china.\n"},
        {"a truncated file",
         databaseBytes([](const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }),
         "database disk image is malformed.\n"},
        {"random bytes", databaseBytes([](const std::string&) { return randomBytes(8192); }),
         "file is not a database.\n"},
        {"a directory in its place",
         [](FixtureDatabase& fixture, const CliInstallation&) {
             fs::remove(fixture.path());
             fs::create_directory(fixture.path());
         },
         "file is not a database.\n"},
        {"no table china", statement("DROP TABLE china"), "no such table: china.\n"},
        {"no table 81shu", statement("DROP TABLE \"81shu\""), "no such table: 81shu.\n"},
        {"no table sancai", statement("DROP TABLE sancai"), "no such table: sancai.\n"},
        {"no column BH", keepColumns("china", "CNword"), "ADOQuery1: Field 'BH' not found.\n"},
        {"no column wuxing", keepColumns("\"81shu\"", "ID, JX, FS, content"),
         "ADOQuery1: Field 'wuxing' not found.\n"},
        {"no column FS of sancai", keepColumns("sancai", "SCWX, JX"),
         "ADOQuery1: Field 'FS' not found.\n"},
        {"a wrong password", settings("[database]\npassword=wrong\n"), "file is not a database.\n"},
    };
    for (const auto& c : cases) {
        FixtureDatabase fixture;
        fixture.addStandardRows();
        const CliInstallation cli(WUGE_CLI_PATH, fixture.directory());
        cli.writeSettings(kGoodSettings);
        c.damage(fixture, cli);
        const auto before = snapshot(fixture.directory());

        const auto result = cli.run({"李", "明"});
        EXPECT_EQ(result.signal, 0) << c.what;
        EXPECT_EQ(result.exitCode, 1) << c.what;
        EXPECT_EQ(result.out, "") << c.what;
        const std::string err =
            c.err.starts_with("ADOQuery1") ? c.err : fixture.path().string() + ": " + c.err;
        EXPECT_EQ(result.err, err) << c.what;
        EXPECT_EQ(snapshot(fixture.directory()), before) << c.what;
    }
}

TEST(DamagedInstallation, AMalformedSettingsFileIsNamed) {
    for (const std::string text :
         {"[database\npassword=x\n", "[web]\nhost=a/b\n", "[reading]\nrules=strict\n"}) {
        FixtureDatabase fixture;
        fixture.addStandardRows();
        const CliInstallation cli(WUGE_CLI_PATH, fixture.directory());
        cli.writeSettings(text);
        const auto before = snapshot(fixture.directory());

        const auto result = cli.run({"李", "明"});
        EXPECT_EQ(result.signal, 0);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err.rfind("设置文件 " + (fixture.directory() / "wuge.ini").string(), 0),
                  0u)
            << result.err;
        EXPECT_EQ(snapshot(fixture.directory()), before);
    }
}

// The settings are the program's own, beside it, whatever bytes its folder's name holds; never
// those of the folder it is run from.
TEST(DamagedInstallation, SettingsComeFromTheProgramsFolderByItsBytes) {
    FixtureDatabase fixture;
    fixture.addStandardRows();
    const fs::path folder = fixture.directory() / "\xff\xfe";
    fs::create_directory(folder);
    fs::rename(fixture.path(), folder / "wugeshu.dat");
    const CliInstallation cli(WUGE_CLI_PATH, folder);
    cli.writeSettings(kGoodSettings);
    {
        std::ofstream elsewhere(fixture.directory() / "wuge.ini");
        elsewhere << "[database]\npassword=wrong\n[reading]\nrules=strict\n";
    }
    const fs::path before = fs::current_path();
    fs::current_path(fixture.directory());
    const auto result = cli.run({"李", "明"});
    fs::current_path(before);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
}

// A writer in the middle of its commit holds the engine's exclusive lock: a write lock on the
// lock bytes at 1 GiB (pending, reserved and shared range). Locks of this kind belong to a
// process, so the test process stands for the writer while wuge-cli runs.
TEST(DamagedInstallation, AFileLockedByAWriterIsReportedAndReadOnceFree) {
    FixtureDatabase fixture;
    fixture.addStandardRows();
    const CliInstallation cli(WUGE_CLI_PATH, fixture.directory());
    cli.writeSettings(kGoodSettings);
    const auto before = snapshot(fixture.directory());
    // Closing any descriptor of the file drops the process's locks on it: read nothing of the
    // file while the lock is held.
    const int file = ::open(fixture.path().c_str(), O_RDWR);
    ASSERT_GE(file, 0);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0x40000000;
    lock.l_len = 512;
    ASSERT_EQ(::fcntl(file, F_SETLK, &lock), 0);
    const auto locked = cli.run({"李", "明"});
    ::close(file);

    EXPECT_EQ(locked.exitCode, 1) << locked.out;
    EXPECT_EQ(locked.err, fixture.path().string() + ": database is locked.\n");
    EXPECT_EQ(snapshot(fixture.directory()), before);
    const auto free = cli.run({"李", "明"});
    EXPECT_EQ(free.exitCode, 0) << free.err;
}

} // namespace
