#include "cli_installation.h"

#include "temporary_directory.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace wuge::testing {

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// In the child: makes `path` the given standard stream, or ends the child.
void redirect(const std::filesystem::path& path, int stream, int flags) {
    const int fd = open(path.c_str(), flags, 0600);
    if (fd < 0 || dup2(fd, stream) < 0) {
        _exit(127);
    }
    close(fd);
}

// An argument vector for execv, built before fork: the child may only call async-signal-safe
// functions.
class Arguments {
public:
    explicit Arguments(std::vector<std::string> words) : words_(std::move(words)) {
        for (auto& word : words_) {
            pointers_.push_back(word.data());
        }
        pointers_.push_back(nullptr);
    }
    const char* program() const { return pointers_.front(); }
    char* const* pointers() const { return pointers_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
};

// How long a test waits for a started program before it gives up on it.
constexpr int kPatienceMs = 30'000;

// Waits for the child to end: its exit code, or -1 with `signal` set when a signal ended it.
int waitForExit(pid_t child, int& signal) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    signal = WTERMSIG(status);
    return -1;
}

} // namespace

CliInstallation::CliInstallation(const std::filesystem::path& program,
                                 std::filesystem::path directory)
    : directory_(std::move(directory)), program_(directory_ / program.filename()) {
    std::filesystem::copy_file(program, program_);
}

void CliInstallation::writeSettings(const std::string& text) const {
    writeFile(directory_ / "wuge.ini", text);
}

std::vector<std::string>
CliInstallation::argumentWords(const std::vector<std::string>& arguments) const {
    std::vector<std::string> words{program_.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return words;
}

RunOutcome CliInstallation::run(const std::vector<std::string>& arguments, const std::string& input,
                                const std::filesystem::path& output,
                                std::size_t addressSpace) const {
    // The streams go through files, outside the installation, so that no output size can
    // block the program and the installation's directory holds only what it is given.
    const TemporaryDirectory streams;
    const auto in = streams.path() / "in";
    const auto out = output.empty() ? streams.path() / "out" : output;
    const auto err = streams.path() / "err";
    writeFile(in, input);

    Arguments argv(argumentWords(arguments));
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("cannot start " + program_.string());
    }
    if (child == 0) {
        redirect(in, STDIN_FILENO, O_RDONLY);
        redirect(out, STDOUT_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
        redirect(err, STDERR_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
        const rlimit limit{addressSpace, addressSpace};
        if (addressSpace != 0 && setrlimit(RLIMIT_AS, &limit) != 0) {
            _exit(127);
        }
        execv(argv.program(), argv.pointers());
        _exit(127);
    }
    RunOutcome outcome;
    outcome.exitCode = waitForExit(child, outcome.signal);
    if (output.empty()) {
        outcome.out = readFile(out);
    }
    outcome.err = readFile(err);
    return outcome;
}

CliInstallation::Running CliInstallation::start(const std::vector<std::string>& arguments) const {
    Arguments argv(argumentWords(arguments));
    int input[2];
    int output[2];
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make pipes");
    }
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("cannot start " + program_.string());
    }
    if (child == 0) {
        if (dup2(input[0], STDIN_FILENO) < 0 || dup2(output[1], STDOUT_FILENO) < 0) {
            _exit(127);
        }
        execv(argv.program(), argv.pointers());
        _exit(127);
    }
    close(input[0]);
    close(output[1]);
    return Running(child, input[1], output[0]);
}

CliInstallation::Running::Running(Running&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), input_(std::exchange(other.input_, -1)),
      output_(std::exchange(other.output_, -1)), pending_(std::move(other.pending_)) {}

CliInstallation::Running::~Running() {
    if (pid_ > 0) {
        finish();
    }
}

void CliInstallation::Running::write(const std::string& bytes) const {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(input_, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno != EINTR) {
            throw std::runtime_error("cannot write to the program");
        }
        written += count > 0 ? static_cast<std::size_t>(count) : 0;
    }
}

std::string CliInstallation::Running::readLine() {
    std::size_t end = pending_.find('\n');
    while (end == std::string::npos) {
        pollfd ready{output_, POLLIN, 0};
        const int polled = poll(&ready, 1, kPatienceMs);
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled <= 0) {
            return std::exchange(pending_, {}); // nothing came
        }
        char buffer[4096];
        const ssize_t count = ::read(output_, buffer, sizeof buffer);
        if (count == 0 || (count < 0 && errno != EINTR)) {
            return std::exchange(pending_, {}); // the output ended without a line end
        }
        pending_.append(buffer, static_cast<std::size_t>(std::max<ssize_t>(count, 0)));
        end = pending_.find('\n');
    }
    std::string line = pending_.substr(0, end);
    pending_.erase(0, end + 1);
    return line;
}

void CliInstallation::Running::waitForFullOutput() const {
    const int capacity = fcntl(output_, F_GETPIPE_SZ);
    constexpr int kStepMs = 10;
    for (int waited = 0; waited < kPatienceMs; waited += kStepMs) {
        int held = 0;
        if (ioctl(output_, FIONREAD, &held) != 0 || held >= capacity) {
            return;
        }
        usleep(kStepMs * 1000);
    }
}

int CliInstallation::Running::finish() {
    if (input_ >= 0) {
        close(std::exchange(input_, -1));
    }
    int signal = 0;
    const int exitCode = waitForExit(std::exchange(pid_, -1), signal);
    if (output_ >= 0) {
        close(std::exchange(output_, -1));
    }
    return exitCode;
}

} // namespace wuge::testing
