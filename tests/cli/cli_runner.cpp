#include "cli/cli_runner.h"

#include <QJsonDocument>
#include <QProcess>

namespace mtv::test {

QJsonObject CliResult::json() const {
    return QJsonDocument::fromJson(QByteArray::fromStdString(out)).object();
}

CliResult runCli(const std::vector<std::string>& args) {
    QStringList list;
    for (const auto& a : args) list << QString::fromStdString(a);
    QProcess process;
    process.start(MTVMAKER_CLI, list);
    CliResult r;
    if (!process.waitForFinished(120000)) return r;
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = process.readAllStandardOutput().toStdString();
    r.err = process.readAllStandardError().toStdString();
    return r;
}

}  // namespace mtv::test
