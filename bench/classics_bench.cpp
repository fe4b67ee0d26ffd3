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

// Times `make` alone, once an iteration, on what `prepare` gives it: preparing, measuring the
// heap (mallinfo2 walks the allocator's free lists, which a freed table makes long) and freeing
// the result all happen with the clock stopped. Returns the heap the last result took.
template <typename Prepare, typename Make>
double timeMaking(benchmark::State& state, Prepare prepare, Make make) {
    double grown = 0;
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): unused by design
        state.PauseTiming();
        auto input = prepare();
        const double before = heapBytesInUse();
        state.ResumeTiming();
        {
            auto made = make(std::move(input));
            benchmark::DoNotOptimize(made);
            state.PauseTiming();
            grown = heapBytesInUse() - before;
        }
        state.ResumeTiming();
    }
    return grown;
}

void loadTable(benchmark::State& state) {
    const auto connection = openBuiltDatabase();
    const double grown = timeMaking(
        state, [] { return 0; }, [&](int) { return wuge::loadClassics(*connection); });
    state.counters["lines"] = static_cast<double>(wuge::loadClassics(*connection).size());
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
    const double grown = timeMaking(
        state, [&] { return std::vector<wuge::ClassicLine>(table); },
        [&](std::vector<wuge::ClassicLine> lines) {
            return wuge::ClassicSources(std::move(lines), allowed);
        });
    state.counters["pairs"] = static_cast<double>(wuge::ClassicSources(table, allowed).pairCount());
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
