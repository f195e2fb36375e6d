#pragma once
// Runs the built `mtvmaker` with arguments and collects what it printed.
#include <QJsonObject>
#include <string>
#include <vector>

namespace mtv::test {

struct CliResult {
    int exitCode = -1;
    std::string out;
    std::string err;
    // Standard output parsed as one JSON object (empty when it is not one).
    QJsonObject json() const;
};

CliResult runCli(const std::vector<std::string>& args);

// Runs the program and presses Ctrl-C (SIGINT) once for each of `signs`,
// as soon as its standard error shows that sign.
CliResult runCliInterrupted(const std::vector<std::string>& args,
                            const std::vector<std::string>& signs);

}  // namespace mtv::test
