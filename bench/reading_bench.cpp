// Speed of one reading against the built reference database: warm (the connection already
// open and its statements prepared) and cold (open, key derivation and first statements).
#include "app/common/settings.h"
#include "reading/gbk_text.h"
#include "reading/name_reading.h"
#include "refdata/reference_database.h"

#include <QString>
#include <benchmark/benchmark.h>

namespace {

wuge::ConnectionSettings builtDatabase() {
    const wuge::Settings settings = wuge::loadSettings(QStringLiteral(WUGE_BIN_DIR));
    return {WUGE_BIN_DIR "/wugeshu.dat", settings.databasePassword.toStdString()};
}

const wuge::GbkString kSurname = wuge::utf8ToGbk("欧阳");
const wuge::GbkString kGivenName = wuge::utf8ToGbk("明华");

void warmReading(benchmark::State& state) {
    wuge::ReferenceDatabase database(builtDatabase());
    wuge::readName(kSurname, kGivenName, database);
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): unused by design
        benchmark::DoNotOptimize(wuge::readName(kSurname, kGivenName, database));
    }
}
BENCHMARK(warmReading);

void coldFirstReading(benchmark::State& state) {
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): unused by design
        wuge::ReferenceDatabase database(builtDatabase());
        benchmark::DoNotOptimize(wuge::readName(kSurname, kGivenName, database));
    }
}
BENCHMARK(coldFirstReading)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
