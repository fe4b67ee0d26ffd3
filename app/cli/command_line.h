#pragma once

#include <iosfwd>
#include <span>

namespace wuge {

// Exit codes of wuge-cli.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitReadingFailed = 1;
inline constexpr int kExitUsage = 2;

// Runs wuge-cli with the bytes the program was given. Only the names must be UTF-8; paths pass
// through as they are. Batch input comes from `in`; results go to `out` and failures to `err`.
// Returns the exit code, 1 also when `out` could not be written.
int runCommandLine(std::span<char* const> rawArguments, std::istream& in, std::ostream& out,
                   std::ostream& err);

} // namespace wuge
