// Speed of name suggestions against the built reference database: the ranking over the whole
// pool (the first names and the whole list as the window takes it) and the loading of the
// tables and pool, with the memory the loaded data takes.
#include "app/common/settings.h"
#include "naming/name_suggester.h"
#include "reading/gbk_text.h"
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

// Ranks every two-character name for 李 over the whole pool and lists the first `listed`; with
// `countAll`, lists every name as the window does to show the count and sort the whole list.
void rankForLi(benchmark::State& state, bool filters, std::size_t listed, bool countAll) {
    wuge::SuggestionData data = wuge::loadSuggestionData(builtDatabase());
    wuge::NameSuggester suggester(data.pool, data.lookup);
    wuge::SuggestionRequest request;
    request.surname = wuge::utf8ToGbk("李");
    request.goodGridsOnly = filters;
    request.mixedTones = filters;
    std::size_t names = 0;
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): unused by design
        const wuge::SuggestionList list = suggester.suggest(request);
        if (countAll) {
            names = list.size();
        }
        benchmark::DoNotOptimize(list.first(listed));
    }
    state.counters["names"] = static_cast<double>(names);
    state.counters["pool"] = static_cast<double>(suggester.poolSize());
}
// No filter, the best 100; the default filters, the whole list ranked and counted and the rows
// the window lists.
BENCHMARK_CAPTURE(rankForLi, top100OfAllNames, false, 100, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rankForLi, wholeListForTheWindow, true, 1000, true)
    ->Unit(benchmark::kMillisecond);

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
