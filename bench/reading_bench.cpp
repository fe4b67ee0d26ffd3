// Speed of a warm reading against the built reference database, as the window makes it per
// press: the lookups, the captions and the report text, over many different names. The
// connection is open and its statements prepared before timing starts.
#include "app/common/settings.h"
#include "reading/gbk_text.h"
#include "reading/name_reading.h"
#include "reading/report.h"
#include "refdata/reference_database.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using wuge::GbkString;

wuge::ConnectionSettings builtDatabase() {
    const wuge::Settings settings = wuge::loadSettings(QStringLiteral(WUGE_BIN_DIR));
    return {WUGE_BIN_DIR "/wugeshu.dat", settings.databasePassword.toStdString()};
}

// The names of the batch benchmark (SURNAME<TAB>GIVEN lines), in GBK.
const std::vector<std::pair<GbkString, GbkString>>& names() {
    static const auto list = [] {
        std::vector<std::pair<GbkString, GbkString>> result;
        std::ifstream file(WUGE_BATCH_NAMES);
        std::string line;
        while (std::getline(file, line)) {
            const std::size_t tab = line.find('\t');
            result.emplace_back(wuge::utf8ToGbk(line.substr(0, tab)),
                                wuge::utf8ToGbk(line.substr(tab + 1)));
        }
        return result;
    }();
    return list;
}

// Every text the window shows for a reading, made as the window makes them.
class ShownTexts final : public wuge::ReadingSink {
public:
    void fullNameRead(const GbkString& fullName) override { name = wuge::nameCaption(fullName); }
    void verdictRead(wuge::Grid grid, const GbkString& verdict) override {
        captions[wuge::gridIndex(grid)] = wuge::gridCaption(grid, verdict);
    }
    void readingsRead(const GbkString& fullName, const wuge::FiveReadings& readings) override {
        report = wuge::reportText(wuge::reportLines(fullName, readings));
    }
    void scoreRead(std::int32_t score) override { scoreCaption = wuge::scoreCaption(score); }

    GbkString name;
    std::array<GbkString, 5> captions;
    GbkString report;
    GbkString scoreCaption;
};

void readNames(benchmark::State& state, wuge::ReferenceDatabase& database) {
    ShownTexts texts;
    const auto& list = names();
    std::size_t next = 0;
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): unused by design
        const auto& [surname, givenName] = list[next];
        benchmark::DoNotOptimize(wuge::readName(surname, givenName, database, texts));
        benchmark::DoNotOptimize(texts.report.data());
        next = (next + 1) % list.size();
    }
    state.SetItemsProcessed(state.iterations());
}

// What a press of the window's button costs: each reading has a read transaction of its own.
void warmReading(benchmark::State& state) {
    wuge::ReferenceDatabase database(builtDatabase());
    wuge::readName(names()[0].first, names()[0].second, database);
    readNames(state, database);
}
BENCHMARK(warmReading);

// The same readings sharing one read transaction, as a batch's readings share one per group.
void warmReadingInAGroup(benchmark::State& state) {
    wuge::ReferenceDatabase database(builtDatabase());
    const wuge::ReferenceDatabase::ReadingGroup group(database);
    wuge::readName(names()[0].first, names()[0].second, database);
    readNames(state, database);
}
BENCHMARK(warmReadingInAGroup);

} // namespace

BENCHMARK_MAIN();
