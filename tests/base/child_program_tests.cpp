// Child programs under a wall-clock limit: what they print comes back, and
// every way of ending is told apart without harm to the parent.
#include "base/child_program.h"

#include <csignal>
#include <gtest/gtest.h>

namespace mtv {
namespace {

using Outcome = ChildRun::Outcome;
using namespace std::chrono_literals;

TEST(ChildProgram, InputGoesInAndOutputComesBackWhole) {
    // Larger than a pipe's buffer both ways, so the parent must feed and read at once.
    std::string input;
    for (int i = 0; i < 300000; ++i) input += char('a' + i % 26);
    const ChildRun run = runChildProgram("/bin/cat", {}, input, {});
    EXPECT_EQ(run.outcome, Outcome::Exited);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, input);
}

TEST(ChildProgram, EveryEndingIsToldApart) {
    const std::string shortInput = "x";
    const std::string bigInput(4 << 20, 'x');
    struct Case {
        const char* name;
        std::string program;
        std::vector<std::string> arguments;
        const std::string& input;
        ChildLimits limits;
        Outcome outcome;
        int exitCodeOrSignal;
    } cases[] = {
        {"exit status", "/bin/sh", {"-c", "exit 3"}, shortInput, {}, Outcome::Exited, 3},
        {"crash", "/bin/sh", {"-c", "kill -SEGV $$"}, shortInput, {}, Outcome::Signalled, SIGSEGV},
        {"hang", "/bin/sleep", {"30"}, shortInput, {300ms}, Outcome::TimedOut, 0},
        {"hang with its output closed",
         "/bin/sh",
         {"-c", "exec >&-; sleep 30"},
         shortInput,
         {300ms},
         Outcome::TimedOut,
         0},
        {"endless output",
         "/usr/bin/yes",
         {},
         shortInput,
         {5000ms, 1 << 20},
         Outcome::OutputTooLarge,
         0},
        // The input it never reads raises no SIGPIPE in the parent.
        {"input ignored", "/bin/true", {}, bigInput, {}, Outcome::Exited, 0},
        {"missing program", "/no/such/program", {}, shortInput, {}, Outcome::NotStarted, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChildRun run = runChildProgram(c.program, c.arguments, c.input, c.limits);
        EXPECT_EQ(run.outcome, c.outcome);
        if (c.outcome == Outcome::Exited) {
            EXPECT_EQ(run.exitCode, c.exitCodeOrSignal);
        } else if (c.outcome == Outcome::Signalled) {
            EXPECT_EQ(run.signal, c.exitCodeOrSignal);
        } else if (c.outcome == Outcome::NotStarted) {
            EXPECT_NE(run.startError, 0);
        }
    }
}

}  // namespace
}  // namespace mtv
