#include "command_line.h"
#include "output_buffer.h"

#include <QCoreApplication>
#include <iostream>
#include <unistd.h>

int main(int argc, char* argv[]) {
    const QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("wuge-cli"));
    // Input through the C++ stream's own buffer, with no flush of the output before every read:
    // a batch flushes itself whenever its input may have to wait.
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr);
    wuge::OutputBuffer outputBuffer(STDOUT_FILENO);
    std::ostream out(&outputBuffer);
    return wuge::runCommandLine(std::span<char* const>(argv, static_cast<std::size_t>(argc)),
                                std::cin, out, std::cerr);
}
