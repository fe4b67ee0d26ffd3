#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace wuge::testing {

// AddressSanitizer reserves terabytes of address space at start, so a program built with it
// cannot run under a limit on its address space (gcc and clang say so differently).
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kUnderAddressSanitizer = true;
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif

// How a run of a program ended and what it printed.
struct RunOutcome {
    int exitCode = -1; // -1 when the program ended by a signal
    int signal = 0;    // the signal that ended it, 0 when it exited
    std::string out;
    std::string err;
};

// A copy of wuge-cli in a directory of its own, so that it finds that directory's wugeshu.dat
// and wuge.ini beside itself exactly as an installed copy would.
class CliInstallation {
public:
    // Copies the program into `directory`, which the caller owns.
    CliInstallation(const std::filesystem::path& program, std::filesystem::path directory);

    void writeSettings(const std::string& text) const;

    // Runs the copy with these argument bytes (passed as they are, valid UTF-8 or not) and this
    // standard input, and waits for it to end. Standard output goes to `output` when given
    // (e.g. /dev/full), and is then not collected. A non-zero `addressSpace` limits the
    // program's memory to that many bytes.
    RunOutcome run(const std::vector<std::string>& arguments, const std::string& input = {},
                   const std::filesystem::path& output = {}, std::size_t addressSpace = 0) const;

    // Starts the copy with its standard input and output on pipes, for a conversation with it.
    class Running;
    Running start(const std::vector<std::string>& arguments) const;

    const std::filesystem::path& directory() const { return directory_; }
    const std::filesystem::path& program() const { return program_; }

private:
    std::vector<std::string> argumentWords(const std::vector<std::string>& arguments) const;

    std::filesystem::path directory_;
    std::filesystem::path program_;
};

// A started copy of the program. Its standard error goes where the test's goes.
class CliInstallation::Running {
public:
    Running(int pid, int input, int output) : pid_(pid), input_(input), output_(output) {}
    ~Running();
    Running(Running&& other) noexcept;
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    Running& operator=(Running&&) = delete;

    void write(const std::string& bytes) const;
    // The next line of output, without its line end; blocks until it has come, or gives up
    // after half a minute with what has come so far, so that a program that holds its output
    // back fails the test instead of hanging it.
    std::string readLine();
    // Waits until the program's output pipe is full, so that the program is held in a write
    // until the test reads; gives up after half a minute.
    void waitForFullOutput() const;
    // Closes the program's input and waits for it to end; returns its exit code (-1: a signal).
    int finish();

private:
    int pid_;
    int input_;
    int output_;
    std::string pending_; // output read but not yet returned
};

} // namespace wuge::testing
