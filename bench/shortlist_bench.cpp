// The shortlist file with 10,000 names, in the folder the benchmark is run from, so that it
// is measured on the disk a user's home is on: written whole, read, and one name kept, which
// takes the lock, reads the file again, merges and writes.
#include "app/common/shortlist_store.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace Qt::Literals::StringLiterals;

constexpr int kNames = 10'000;

std::vector<wuge::ShortlistEntry> names() {
    std::vector<wuge::ShortlistEntry> entries;
    entries.reserve(kNames);
    for (int i = 0; i < kNames; ++i) {
        entries.push_back({u"欧阳"_s, QString::number(i), u"不限"_s});
    }
    return entries;
}

struct File {
    QTemporaryDir folder{QDir::current().filePath(u"shortlist-bench-XXXXXX"_s)};
    QString path = folder.filePath(u"shortlist.json"_s);
    std::vector<wuge::ShortlistEntry> entries = names();
};

void writeWhole(benchmark::State& state) {
    File file;
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): unused by design
        wuge::writeShortlist(file.path, file.entries);
    }
}
BENCHMARK(writeWhole)->Unit(benchmark::kMillisecond);

void readWhole(benchmark::State& state) {
    File file;
    wuge::writeShortlist(file.path, file.entries);
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): unused by design
        benchmark::DoNotOptimize(wuge::readShortlist(file.path));
    }
}
BENCHMARK(readWhole)->Unit(benchmark::kMillisecond);

void keepOneMore(benchmark::State& state) {
    File file;
    wuge::writeShortlist(file.path, file.entries);
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): unused by design
        benchmark::DoNotOptimize(
            wuge::changeShortlist(file.path, [](std::vector<wuge::ShortlistEntry>& kept) {
                // Keeps, then drops, one name: the list stays at 10,000 and 10,001.
                const wuge::ShortlistEntry extra{u"李"_s, u"明"_s, u"男"_s};
                if (!kept.empty() && kept.back() == extra) {
                    kept.pop_back();
                } else {
                    kept.push_back(extra);
                }
            }));
    }
}
BENCHMARK(keepOneMore)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
