/*
 * Runs a helper program through posix_spawn, feeding its standard input from a Unix socket pair
 * and reading its standard output from a pipe, with both driven by one poll loop under one
 * deadline. Fd closes its descriptor when it leaves scope, so the early returns leave no
 * descriptor open. Once the output reaches end of file, the child is reaped by polling waitpid
 * until the same deadline. finished, killed and notStarted build the three kinds of ChildRun, and
 * the kill path reaps the child before it returns.
 */
#include "base/child_program.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace mtv {
namespace {

using Clock = std::chrono::steady_clock;

// Owns one descriptor; copying is deleted, so each descriptor is closed exactly once, by its
// owner's scope.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

void setNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// Clamped at zero, because a negative timeout would make poll wait without limit.
int millisecondsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return int(std::max<int64_t>(0, left.count()));
}

ChildRun finished(int status, std::string output) {
    ChildRun run;
    run.output = std::move(output);
    if (WIFSIGNALED(status)) {
        run.outcome = ChildRun::Outcome::Signalled;
        run.signal = WTERMSIG(status);
    } else {
        run.outcome = ChildRun::Outcome::Exited;
        run.exitCode = WEXITSTATUS(status);
    }
    return run;
}

ChildRun killed(pid_t pid, ChildRun::Outcome why) {
    ::kill(pid, SIGKILL);
    // Retries on EINTR so the killed child is reaped and does not linger as a zombie.
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    ChildRun run;
    run.outcome = why;
    return run;
}

// outcome keeps its default, NotStarted.
ChildRun notStarted(int error) {
    ChildRun run;
    run.startError = error;
    return run;
}

}  // namespace

ChildRun runChildProgram(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments, std::string_view input,
                         const ChildLimits& limits) {
    // One deadline covers writing, reading and the final wait together.
    const Clock::time_point deadline = Clock::now() + limits.wallTime;
    // The input goes through a socket, whose send() can be told not to raise
    // SIGPIPE when the child has stopped reading.
    int inputPair[2], outputPipe[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, inputPair) != 0)
        return notStarted(errno);
    // inputPair[1] becomes the child's standard input; the parent writes through inputPair[0].
    Fd toChild(inputPair[0]), childInput(inputPair[1]);
    if (::pipe2(outputPipe, O_CLOEXEC) != 0) return notStarted(errno);
    Fd fromChild(outputPipe[0]), childOutput(outputPipe[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, childInput.get(), 0);
    posix_spawn_file_actions_adddup2(&actions, childOutput.get(), 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> argp;
    for (auto& a : argv) argp.push_back(a.data());
    argp.push_back(nullptr);
    pid_t pid = 0;
    const int spawned =
        ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argp.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return notStarted(spawned);
    // The parent closes its copies of the child's ends; otherwise the output pipe would keep a
    // writer open in the parent and read would never see end of file.
    childInput.reset();
    childOutput.reset();
    setNonBlocking(toChild.get());
    setNonBlocking(fromChild.get());

    std::string output;
    size_t sent = 0;
    // With no input the child sees end of file at once, and the socket is never polled for
    // writing.
    if (input.empty()) ::shutdown(toChild.get(), SHUT_WR);
    bool writing = !input.empty(), reading = true;
    char buffer[65536];
    while (reading) {
        pollfd fds[2] = {{fromChild.get(), POLLIN, 0}, {toChild.get(), POLLOUT, 0}};
        const int ready = ::poll(fds, writing ? 2 : 1, millisecondsLeft(deadline));
        // A poll failure other than EINTR ends the run like a timeout; after EINTR the zeroed
        // revents skip both branches and the loop polls again.
        if (ready < 0 && errno != EINTR) return killed(pid, ChildRun::Outcome::TimedOut);
        if (ready == 0) return killed(pid, ChildRun::Outcome::TimedOut);
        if (writing && fds[1].revents) {
            const ssize_t n =
                ::send(toChild.get(), input.data() + sent, input.size() - sent, MSG_NOSIGNAL);
            if (n > 0) sent += size_t(n);
            // A hard send error, such as a child that closed its input, only stops the writing;
            // reading goes on.
            if ((n < 0 && errno != EAGAIN && errno != EINTR) || sent == input.size()) {
                writing = false;
                ::shutdown(toChild.get(), SHUT_WR);
            }
        }
        if (fds[0].revents) {
            const ssize_t n = ::read(fromChild.get(), buffer, sizeof buffer);
            if (n > 0) {
                // Checked before appending, so the collected output never exceeds maxOutputBytes
                // (64 MiB by default).
                if (output.size() + size_t(n) > limits.maxOutputBytes)
                    return killed(pid, ChildRun::Outcome::OutputTooLarge);
                output.append(buffer, size_t(n));
            } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
                reading = false;
            }
        }
    }
    // The output is closed; the child is ending or holds on to nothing more
    // the parent needs, but it still has until the deadline.
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) return finished(status, std::move(output));
        // A waitpid failure is reported as NotStarted carrying its errno.
        if (done < 0 && errno != EINTR) return notStarted(errno);
        if (millisecondsLeft(deadline) == 0) return killed(pid, ChildRun::Outcome::TimedOut);
        ::usleep(500);
    }
}

}  // namespace mtv
