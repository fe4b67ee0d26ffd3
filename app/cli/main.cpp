#include "command_line.h"

#include <QCoreApplication>
#include <iostream>

int main(int argc, char* argv[]) {
    const QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("wuge-cli"));
    return wuge::runCommandLine(std::span<char* const>(argv, static_cast<std::size_t>(argc)),
                                QCoreApplication::arguments(), std::cin, std::cout, std::cerr);
}
