#include "command_line.h"

#include <QCoreApplication>
#include <iostream>

int main(int argc, char* argv[]) {
    const QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("wuge-cli"));
    // The C++ streams with buffers of their own, and no flush of the output before every read of
    // the input: a batch flushes itself whenever its input may have to wait.
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr);
    return wuge::runCommandLine(std::span<char* const>(argv, static_cast<std::size_t>(argc)),
                                std::cin, std::cout, std::cerr);
}
