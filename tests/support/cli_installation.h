#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace wuge::testing {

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
    // standard input, and waits for it to end.
    RunOutcome run(const std::vector<std::string>& arguments, const std::string& input = {}) const;

    const std::filesystem::path& directory() const { return directory_; }
    const std::filesystem::path& program() const { return program_; }

private:
    std::filesystem::path directory_;
    std::filesystem::path program_;
};

} // namespace wuge::testing
