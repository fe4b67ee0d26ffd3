#pragma once

#include "birthchart/birth_chart.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <optional>
#include <string>

namespace wuge {

// The options of --born, added to the command line's parser beside the reading's own.
class BornOptions {
public:
    explicit BornOptions(QCommandLineParser& parser);

    // The chart when --born is given; nothing otherwise. A problem with the options or a birth
    // that gives no chart is described in `problem`, which stays empty when there is none.
    std::optional<BirthChart> read(const QCommandLineParser& parser, std::string& problem) const;

private:
    QCommandLineOption born_;
    QCommandLineOption longitude_;
    QCommandLineOption dayChange_;
    QCommandLineOption standardTime_;
};

} // namespace wuge
