// mtvmaker-bench: speed and memory figures of the program's hot paths.
#include "base/startup.h"
#include "bench/bench.h"

#include <QGuiApplication>
#include <cstdio>

namespace mtv::bench {
namespace {
// A function-local static, so registrations made by other files' static initialisers find the
// vector already built whatever order those files start in.
std::vector<BenchCommand>& registry() {
    static std::vector<BenchCommand> all;
    return all;
}
}  // namespace

BenchRegistration::BenchRegistration(BenchCommand command) {
    registry().push_back(std::move(command));
}
const std::vector<BenchCommand>& benchCommands() { return registry(); }

}  // namespace mtv::bench

int main(int argc, char** argv) {
    mtv::prepareProcess();
    QGuiApplication app(argc, argv);
    mtv::prepareFonts();
    const std::string name = argc > 1 ? argv[1] : "";
    for (const auto& c : mtv::bench::benchCommands()) {
        // The command gets argv[2] onward as its own arguments, and what it returns becomes the
        // exit code.
        if (c.name == name) return c.run(std::vector<std::string>(argv + 2, argv + argc));
    }
    std::puts("Usage: mtvmaker-bench COMMAND [ARGS]\n\nCommands:");
    for (const auto& c : mtv::bench::benchCommands())
        std::printf("  %-12s %s\n", c.name.c_str(), c.summary.c_str());
    // The usage list ends with exit code 0 for no command or --help, and with 2 for an unknown
    // name.
    return name.empty() || name == "--help" ? 0 : 2;
}
