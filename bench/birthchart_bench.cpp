// Speed of the birth chart, and of a list ranked for its favourable elements against the same
// list without them, on the built reference database.
#include "app/common/settings.h"
#include "birthchart/birth_chart.h"
#include "birthchart/chart_text.h"
#include "naming/name_suggester.h"
#include "reading/gbk_text.h"
#include "refdata/suggestion_data.h"

#include <QString>
#include <benchmark/benchmark.h>

namespace {

// A whole chart from the text the command line takes, with true solar time, and its JSON.
void drawChart(benchmark::State& state) {
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): unused by design
        wuge::BirthInput input = wuge::parseBirth("1988-07-01T09:30");
        input.longitude = 104.06;
        const wuge::BirthChart chart = wuge::makeBirthChart(input);
        benchmark::DoNotOptimize(wuge::birthChartAsJson(chart));
    }
}
BENCHMARK(drawChart)->Unit(benchmark::kMicrosecond);

// The first 100 names for 李 with the default filters, with and without favourable elements.
void rankForLi(benchmark::State& state, bool withElements) {
    const wuge::Settings settings = wuge::loadSettings(QStringLiteral(WUGE_BIN_DIR));
    wuge::SuggestionData data = wuge::loadSuggestionData(
        {WUGE_BIN_DIR "/wugeshu.dat", settings.databasePassword.toStdString()});
    wuge::NameSuggester suggester(data.pool, data.lookup);
    wuge::SuggestionRequest request;
    request.surname = wuge::utf8ToGbk("李");
    if (withElements) {
        request.favourableElements = {"金", "水"};
    }
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): unused by design
        const wuge::SuggestionList list = suggester.suggest(request);
        benchmark::DoNotOptimize(list.first(100));
    }
}
BENCHMARK_CAPTURE(rankForLi, top100, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rankForLi, top100ForABirthChart, true)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
