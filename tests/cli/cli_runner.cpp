/*
 * Starts the program built at MTVMAKER_CLI as a child process through QProcess and gathers its
 * exit code and both output streams into a CliResult. runCli only waits for the child to end.
 * runCliInterrupted reads standard error while the child runs and sends SIGINT once each awaited
 * sign has appeared, taking the signs in order. Both wait at most two minutes; on a timeout the
 * default result comes back, with exit code -1 and empty output, and a crash also gives -1.
 */
#include "cli/cli_runner.h"

#include <QJsonDocument>
#include <QProcess>
#include <csignal>

namespace mtv::test {

QJsonObject CliResult::json() const {
    return QJsonDocument::fromJson(QByteArray::fromStdString(out)).object();
}

namespace {

QStringList argumentList(const std::vector<std::string>& args) {
    QStringList list;
    for (const auto& a : args) list << QString::fromStdString(a);
    return list;
}

}  // namespace

CliResult runCliInterrupted(const std::vector<std::string>& args,
                            const std::vector<std::string>& signs) {
    QProcess process;
    process.start(MTVMAKER_CLI, argumentList(args));
    process.waitForStarted();
    const pid_t pid = pid_t(process.processId());
    QByteArray err;
    for (const std::string& sign : signs) {
        // Polls in 20 ms steps and stops once the child exits, so a sign that is never printed
        // cannot hang the test.
        while (!err.contains(QByteArray::fromStdString(sign)) &&
               process.state() == QProcess::Running) {
            process.waitForReadyRead(20);
            err += process.readAllStandardError();
        }
        // Never 0: that would interrupt this test's own process group.
        if (pid > 0 && process.state() == QProcess::Running) ::kill(pid, SIGINT);
    }
    CliResult r;
    if (!process.waitForFinished(120000)) return r;
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = process.readAllStandardOutput().toStdString();
    // Standard error read while waiting for the signs has already been drained from the process,
    // so it goes first.
    r.err = err.toStdString() + process.readAllStandardError().toStdString();
    return r;
}

CliResult runCli(const std::vector<std::string>& args) {
    QProcess process;
    process.start(MTVMAKER_CLI, argumentList(args));
    CliResult r;
    if (!process.waitForFinished(120000)) return r;
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = process.readAllStandardOutput().toStdString();
    r.err = process.readAllStandardError().toStdString();
    return r;
}

}  // namespace mtv::test
