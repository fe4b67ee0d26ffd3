// Speed of name suggestions against the built reference database: the ranking over the whole
// pool (the first names and the whole list as the window takes it) and the loading of the
// tables and pool, with the memory the loaded data takes.
#include "app/common/settings.h"
#include "reading/gbk_text.h"
#include "reading/name_suggester.h"
#include "refdata/suggestion_data.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>

namespace {

wuge::ConnectionSettings builtDatabase() {
    const wuge::Settings settings = wuge::loadSettings(QStringLiteral(WUGE_BIN_DIR));
    return {WUGE_BIN_DIR "/wugeshu.dat", settings.databasePassword.toStdString()};
}

// Bytes of the heap in use: what the loaded data holds, whatever the allocator keeps around.
double heapBytesInUse() {
    return static_cast<double>(mallinfo2().uordblks);
}

wuge::SuggestionRequest request(const char* surname, bool filters) {
    wuge::SuggestionRequest r;
    r.surname = wuge::utf8ToGbk(surname);
    r.length = 2;
    r.goodGridsOnly = filters;
    r.mixedTones = filters;
    return r;
}

// Every two-character name over the whole pool, no filter, the best 100 listed.
void topHundredOfAllNames(benchmark::State& state) {
    wuge::SuggestionData data = wuge::loadSuggestionData(builtDatabase());
    wuge::NameSuggester suggester(data.pool, data.lookup);
    const auto r = request("李", false);
    std::size_t names = 0;
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): unused by design
        const wuge::SuggestionList list = suggester.suggest(r);
        names = list.size();
        benchmark::DoNotOptimize(list.first(100));
    }
    state.counters["names"] = static_cast<double>(names);
    state.counters["pool"] = static_cast<double>(suggester.poolSize());
}
BENCHMARK(topHundredOfAllNames)->Unit(benchmark::kMillisecond);

// The default filters, the whole list ranked and counted, and the rows the window lists.
void wholeListForTheWindow(benchmark::State& state) {
    wuge::SuggestionData data = wuge::loadSuggestionData(builtDatabase());
    wuge::NameSuggester suggester(data.pool, data.lookup);
    const auto r = request("李", true);
    std::size_t names = 0;
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): unused by design
        const wuge::SuggestionList list = suggester.suggest(r);
        names = list.size();
        benchmark::DoNotOptimize(list.first(1000));
    }
    state.counters["names"] = static_cast<double>(names);
}
BENCHMARK(wholeListForTheWindow)->Unit(benchmark::kMillisecond);

// Opening the file (key derivation included) and loading tables and pool; the memory that
// stays taken while the data is held.
void loadTablesAndPool(benchmark::State& state) {
    double grown = 0;
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): unused by design
        const double before = heapBytesInUse();
        auto data =
            std::make_unique<wuge::SuggestionData>(wuge::loadSuggestionData(builtDatabase()));
        wuge::NameSuggester suggester(data->pool, data->lookup);
        grown = heapBytesInUse() - before;
        benchmark::DoNotOptimize(data);
    }
    state.counters["MB"] = grown / (1024.0 * 1024.0);
}
BENCHMARK(loadTablesAndPool)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
