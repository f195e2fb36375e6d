#pragma once
// Running a helper program as a child process under a wall-clock limit: the
// bytes given on its standard input, what it writes on its standard output
// collected. The child is started with posix_spawn (no fork of a threaded
// parent) and killed when it runs too long or writes too much.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mtv {

struct ChildLimits {
    std::chrono::milliseconds wallTime{5000};
    size_t maxOutputBytes = size_t(64) << 20;
};

struct ChildRun {
    enum class Outcome {
        Exited,          // ended by itself; `exitCode` holds its status
        Signalled,       // killed by a signal of its own doing (a crash, a CPU limit)
        TimedOut,        // still running at the wall-clock limit, killed
        OutputTooLarge,  // wrote more than the limit allows, killed
        NotStarted,      // could not be started; `startError` holds errno
    };
    Outcome outcome = Outcome::NotStarted;
    int exitCode = 0;
    int signal = 0;
    int startError = 0;
    std::string output;
};

// Standard error goes to /dev/null; the environment is the parent's. A child
// that stops reading its input early is not an error of the parent's.
ChildRun runChildProgram(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments, std::string_view input,
                         const ChildLimits& limits);

}  // namespace mtv
