// The classics against the built reference database: loading the table, building the index of
// name sources, the memory both hold, and looking up every two-character name of the pool.
#include "app/common/settings.h"
#include "naming/classic_sources.h"
#include "reading/utf8_text.h"
#include "refdata/classics_loader.h"
#include "refdata/sqlite_connection.h"
#include "refdata/sqlite_statement.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>
#include <vector>

namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;

// Opened and keyed, with a first read done, so that the key derivation is not timed.
std::unique_ptr<wuge::SqliteConnection> openBuiltDatabase() {
    const wuge::Settings settings = wuge::loadSettings(QStringLiteral(WUGE_BIN_DIR));
    auto connection = std::make_unique<wuge::SqliteConnection>(
        WUGE_BIN_DIR "/wugeshu.dat", wuge::SqliteConnection::Mode::ReadOnly);
    connection->setKey(settings.databasePassword.toStdString());
    connection->execute("SELECT count(*) FROM china");
    return connection;
}

// The name characters of the pool, the characters a sourced name may use until the pool takes
// characters of the classics of its own.
std::vector<char32_t> poolCharacters(wuge::SqliteConnection& connection) {
    wuge::SqliteStatement characters(connection, "SELECT CNword FROM name_characters");
    std::vector<char32_t> pool;
    while (characters.step()) {
        pool.push_back(wuge::decodeUtf8(characters.columnBytes(0), 0).second);
    }
    return pool;
}

// One bit for every code point: the question is asked for every Han character of the table.
std::vector<bool> poolBits(const std::vector<char32_t>& pool) {
    constexpr std::size_t kCodePoints = 0x110000;
    std::vector<bool> bits(kCodePoints);
    for (const char32_t c : pool) {
        bits[c] = true;
    }
    return bits;
}

// Bytes of the heap in use: what the loaded data holds, whatever the allocator keeps around.
double heapBytesInUse() {
    return static_cast<double>(mallinfo2().uordblks);
}

void loadTable(benchmark::State& state) {
    const auto connection = openBuiltDatabase();
    std::size_t lines = 0;
    double grown = 0;
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): unused by design
        const double before = heapBytesInUse();
        const std::vector<wuge::ClassicLine> table = wuge::loadClassics(*connection);
        grown = heapBytesInUse() - before;
        lines = table.size();
        benchmark::DoNotOptimize(table.data());
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["MB"] = grown / kMegabyte;
}
BENCHMARK(loadTable)->Unit(benchmark::kMillisecond);

// The index over the lines, with the pool's characters or with every character allowed; the
// memory is the index's own, beyond the lines it keeps.
void buildIndex(benchmark::State& state, bool everyCharacter) {
    const auto connection = openBuiltDatabase();
    const std::vector<wuge::ClassicLine> table = wuge::loadClassics(*connection);
    const std::vector<bool> pool = poolBits(poolCharacters(*connection));
    const auto allowed = [&](char32_t c) { return everyCharacter || pool[c]; };
    std::size_t pairs = 0;
    double grown = 0;
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): unused by design
        state.PauseTiming();
        std::vector<wuge::ClassicLine> lines = table;
        state.ResumeTiming();
        const double before = heapBytesInUse();
        const wuge::ClassicSources sources(std::move(lines), allowed);
        grown = heapBytesInUse() - before;
        pairs = sources.pairCount();
        benchmark::DoNotOptimize(&sources);
    }
    state.counters["pairs"] = static_cast<double>(pairs);
    state.counters["MB"] = grown / kMegabyte;
}
BENCHMARK_CAPTURE(buildIndex, poolCharacters, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buildIndex, everyCharacter, true)->Unit(benchmark::kMillisecond);

// The source of every two-character name of the pool, as a whole list of suggestions asks.
void findEveryPoolName(benchmark::State& state) {
    const auto connection = openBuiltDatabase();
    const std::vector<char32_t> pool = poolCharacters(*connection);
    const std::vector<bool> bits = poolBits(pool);
    const wuge::ClassicSources sources(wuge::loadClassics(*connection),
                                       [&](char32_t c) { return bits[c]; });
    std::size_t sourced = 0;
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): unused by design
        sourced = 0;
        for (const char32_t first : pool) {
            for (const char32_t second : pool) {
                sourced += sources.find(first, second) != nullptr ? 1U : 0U;
            }
        }
        benchmark::DoNotOptimize(sourced);
    }
    state.counters["names"] = static_cast<double>(pool.size() * pool.size());
    state.counters["sourced"] = static_cast<double>(sourced);
}
BENCHMARK(findEveryPoolName)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
