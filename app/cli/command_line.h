#pragma once

#include <QStringList>
#include <iosfwd>
#include <span>

namespace wuge {

// Exit codes of wuge-cli.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitReadingFailed = 1;
inline constexpr int kExitUsage = 2;

// Runs wuge-cli: `rawArguments` are the bytes the program was given (checked to be UTF-8),
// `arguments` the same decoded. Batch input comes from `in`; results go to `out` and failures to
// `err`. Returns the exit code.
int runCommandLine(std::span<char* const> rawArguments, const QStringList& arguments,
                   std::istream& in, std::ostream& out, std::ostream& err);

} // namespace wuge
