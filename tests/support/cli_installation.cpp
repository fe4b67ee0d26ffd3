#include "cli_installation.h"

#include "temporary_directory.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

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

} // namespace

CliInstallation::CliInstallation(const std::filesystem::path& program,
                                 std::filesystem::path directory)
    : directory_(std::move(directory)), program_(directory_ / program.filename()) {
    std::filesystem::copy_file(program, program_);
}

void CliInstallation::writeSettings(const std::string& text) const {
    writeFile(directory_ / "wuge.ini", text);
}

RunOutcome CliInstallation::run(const std::vector<std::string>& arguments,
                                const std::string& input) const {
    // The streams go through files, outside the installation, so that no output size can
    // block the program and the installation's directory holds only what it is given.
    const TemporaryDirectory streams;
    const auto in = streams.path() / "in";
    const auto out = streams.path() / "out";
    const auto err = streams.path() / "err";
    writeFile(in, input);

    std::vector<std::string> words{program_.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (auto& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("cannot start " + program_.string());
    }
    if (child == 0) {
        redirect(in, STDIN_FILENO, O_RDONLY);
        redirect(out, STDOUT_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
        redirect(err, STDERR_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    RunOutcome outcome;
    if (WIFEXITED(status)) {
        outcome.exitCode = WEXITSTATUS(status);
    } else {
        outcome.signal = WTERMSIG(status);
    }
    outcome.out = readFile(out);
    outcome.err = readFile(err);
    return outcome;
}

} // namespace wuge::testing
