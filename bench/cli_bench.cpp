// wuge-cli as people run it, each run a whole process: a batch of 100,000 generated names with
// its output read through a pipe (TSV and JSON lines), a batch line of 10 MB that cannot be
// converted, and one reading from start to end.
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr auto kProgram = WUGE_BIN_DIR "/wuge-cli";
constexpr auto kNames = WUGE_BATCH_NAMES;
constexpr std::int64_t kNamesInFile = 100000;

struct Run {
    double seconds = 0;
    long peakKilobytes = 0;
};

// Runs wuge-cli with `arguments` and `input` (a file, or none) and reads all its output from a
// pipe, as a consumer of the batch would. The run must end with `exitCode`.
Run run(std::vector<std::string> arguments, const char* input, int exitCode) {
    arguments.insert(arguments.begin(), kProgram);
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (auto& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    std::array<int, 2> output{};
    if (pipe(output.data()) != 0) {
        throw std::runtime_error("no pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input != nullptr ? input : "/dev/null",
                                     O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addclose(&actions, output[1]);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, kProgram, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        throw std::runtime_error("cannot start wuge-cli");
    }
    std::array<char, std::size_t{64} * 1024> buffer{};
    while (true) {
        const ssize_t count = read(output[0], buffer.data(), buffer.size());
        if (count == 0 || (count < 0 && errno != EINTR)) {
            break;
        }
    }
    close(output[0]);
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != exitCode) {
        throw std::runtime_error("wuge-cli failed");
    }
    return {std::chrono::duration<double>(end - start).count(), usage.ru_maxrss};
}

void report(benchmark::State& state, const std::vector<std::string>& arguments, const char* input,
            std::int64_t readings, int exitCode = 0) {
    long peak = 0;
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): unused by design
        const Run result = run(arguments, input, exitCode);
        state.SetIterationTime(result.seconds);
        peak = std::max(peak, result.peakKilobytes);
    }
    state.SetItemsProcessed(state.iterations() * readings);
    state.counters["peak_kB"] = static_cast<double>(peak);
}

void batchTsv(benchmark::State& state) {
    report(state, {"--batch"}, kNames, kNamesInFile);
}
BENCHMARK(batchTsv)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void batchJson(benchmark::State& state) {
    report(state, {"--batch", "--json"}, kNames, kNamesInFile);
}
BENCHMARK(batchJson)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// One line of 李, a tab and 10 MB of bytes that are no UTF-8: the line fails, and its name is
// shown with every byte replaced.
const char* unconvertibleLine() {
    static const std::string path = [] {
        std::string name = (std::filesystem::temp_directory_path() / "wuge-bench-XXXXXX").string();
        const int file = mkstemp(name.data());
        const std::string line = "李\t" + std::string(std::size_t{10} * 1024 * 1024, '\xFF') + "\n";
        if (file < 0 ||
            write(file, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            throw std::runtime_error("cannot write the long line");
        }
        close(file);
        std::atexit([] { std::filesystem::remove(path); });
        return name;
    }();
    return path.c_str();
}

void longUnconvertibleLineTsv(benchmark::State& state) {
    report(state, {"--batch"}, unconvertibleLine(), 1, 1);
}
BENCHMARK(longUnconvertibleLineTsv)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);

void longUnconvertibleLineJson(benchmark::State& state) {
    report(state, {"--batch", "--json"}, unconvertibleLine(), 1, 1);
}
BENCHMARK(longUnconvertibleLineJson)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);

// Start, key derivation, one reading with its report, exit.
void coldSingleReading(benchmark::State& state) {
    report(state, {"李", "小龙"}, nullptr, 1);
}
BENCHMARK(coldSingleReading)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(10);

} // namespace

BENCHMARK_MAIN();
