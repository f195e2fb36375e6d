#pragma once
// mtvmaker-bench: each subcommand measures one target and prints its figures;
// its last line reads "ratio R".
#include <functional>
#include <string>
#include <vector>

namespace mtv::bench {

struct BenchCommand {
    std::string name;
    std::string summary;
    std::function<int(const std::vector<std::string>& args)> run;
};

struct BenchRegistration {
    explicit BenchRegistration(BenchCommand command);
};

const std::vector<BenchCommand>& benchCommands();

}  // namespace mtv::bench
