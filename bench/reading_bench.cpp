// Speed of a warm reading against the built reference database, as the window makes it per
// press: the lookups, the captions and the report text, over many different names. The
// connection is open and its statements prepared before timing starts.
#include "app/common/settings.h"
#include "reading/gbk_text.h"
#include "reading/name_reading.h"
#include "reading/report.h"
#include "refdata/reference_database.h"
#include "refdata/sqlite_connection.h"
#include "refdata/sqlite_statement.h"

#include <QString>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <fstream>
#include <optional>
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

// The engine's floor under the same readings: the nine lookups alone on statements prepared once,
// each bound, stepped to its row, its fields read and reset. No conversion, no texts.
class BareLookups {
public:
    explicit BareLookups(const wuge::ConnectionSettings& settings)
        : connection_(settings.databasePath, wuge::SqliteConnection::Mode::ReadOnly) {
        connection_.setKey(settings.password);
        begin_.emplace(connection_, "BEGIN");
        commit_.emplace(connection_, "COMMIT");
        strokes_.emplace(connection_, "SELECT * FROM china WHERE CNword = ?1");
        numbers_.emplace(connection_, "SELECT * FROM \"81shu\" WHERE ID = ?1");
        combinations_.emplace(connection_, "SELECT * FROM sancai WHERE SCWX = ?1");
        // Every reading reads BH of china; JX, FS, wuxing and content of 81shu; JX and FS of
        // sancai: here the first columns after the key, as the built tables order them.
        prepareKeys();
    }

    void begin() { runOnce(*begin_); }
    void commit() { runOnce(*commit_); }

    // Kept out of line, so that an instruction count can be taken of it alone (callgrind
    // --toggle-collect).
    [[gnu::noinline]] void readName(std::size_t index) {
        const Keys& keys = keys_[index];
        for (const std::string& character : keys.characters) {
            strokes_->bindText(1, character);
            readRow(*strokes_, 1);
        }
        for (const std::int32_t number : keys.numbers) {
            numbers_->bindInteger(1, number);
            readRow(*numbers_, 4);
        }
        combinations_->bindText(1, keys.combination);
        readRow(*combinations_, 2);
    }

private:
    struct Keys {
        std::array<std::string, 3> characters; // surname, then each given character; UTF-8
        std::array<std::int32_t, 5> numbers;
        std::string combination;
    };

    static void runOnce(wuge::SqliteStatement& statement) {
        statement.step();
        statement.reset();
    }

    // Each field in the form it is stored in: whole numbers as numbers (asking the engine for
    // their bytes would have it write them out as text), the rest as bytes.
    static void readRow(wuge::SqliteStatement& statement, int fields) {
        if (statement.step()) {
            for (int column = 1; column <= fields; ++column) {
                if (statement.columnType(column) == wuge::SqliteStatement::ColumnType::Integer) {
                    benchmark::DoNotOptimize(statement.columnInteger(column));
                } else {
                    benchmark::DoNotOptimize(statement.columnBytes(column).data());
                }
            }
        }
        statement.reset();
    }

    // The keys each name's reading looks up, found by reading it once.
    void prepareKeys() {
        wuge::ReferenceDatabase database(builtDatabase());
        for (const auto& [surname, givenName] : names()) {
            const wuge::TNameReading reading = wuge::readName(surname, givenName, database);
            Keys keys;
            keys.characters = {wuge::gbkToUtf8(surname), wuge::gbkToUtf8(givenName.substr(0, 2)),
                               wuge::gbkToUtf8(givenName.substr(2, 2))};
            for (std::size_t grid = 0; grid < keys.numbers.size(); ++grid) {
                keys.numbers[grid] = reading.grids[wuge::kGridOrder[grid]];
            }
            keys.combination = wuge::gbkToUtf8(reading.sancaiKey);
            keys_.push_back(std::move(keys));
        }
    }

    wuge::SqliteConnection connection_;
    std::optional<wuge::SqliteStatement> begin_, commit_, strokes_, numbers_, combinations_;
    std::vector<Keys> keys_;
};

void bareLookups(benchmark::State& state, bool transactionEach) {
    BareLookups lookups(builtDatabase());
    if (!transactionEach) {
        lookups.begin();
    }
    std::size_t next = 0;
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): unused by design
        if (transactionEach) {
            lookups.begin();
        }
        lookups.readName(next);
        if (transactionEach) {
            lookups.commit();
        }
        next = (next + 1) % names().size();
    }
    if (!transactionEach) {
        lookups.commit();
    }
    state.SetItemsProcessed(state.iterations());
}

// The floor of warmReading: the lookups in a read transaction of their own.
void lookupsAlone(benchmark::State& state) {
    bareLookups(state, true);
}
BENCHMARK(lookupsAlone);

// The floor of warmReadingInAGroup.
void lookupsAloneInAGroup(benchmark::State& state) {
    bareLookups(state, false);
}
BENCHMARK(lookupsAloneInAGroup);

} // namespace

BENCHMARK_MAIN();
