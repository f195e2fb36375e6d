#pragma once
// The command-line tool's subcommands. Each lives in a file of its own and
// registers itself with a static CommandRegistration.
#include "base/app_home.h"
#include "base/colour.h"

#include <QCommandLineParser>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>

namespace mtv::cli {

enum ExitCode { ExitOk = 0, ExitFailure = 1, ExitUsage = 2 };

struct Command {
    std::string name;     // "probe", "project", ...
    std::string summary;  // one line for the overview
    // args[0] is "mtvmaker <name>"; the rest are the command's own arguments.
    std::function<int(const QStringList& args)> run;
};

struct CommandRegistration {
    explicit CommandRegistration(Command command);
};

const std::vector<Command>& commands();

// Parses the arguments: --help prints the help and exits 0; bad arguments
// print a message and exit 2. Returns only when parsing succeeded.
void parseOrExit(QCommandLineParser& parser, const QStringList& args, const QString& description);

// The standard --home option and the home it selects.
QCommandLineOption homeOption();
AppHome homeFrom(const QCommandLineParser& parser);

// A colour option's value "R,G,B", each part 0..255.
std::optional<ColourValue> parseRgbOption(const QString& text);

// Why `path` cannot be read as a file of its own ("没有文件“X”", a folder, a
// device or a pipe); nothing when it is a regular file. A device such as
// /dev/zero or a pipe would never end or block the reader.
std::optional<std::string> notARegularFile(const std::string& path);

// A note on standard error that an option's value was out of its range and
// the window's control took the nearest allowed one.
void noteClamped(const char* option, int given, int low, int high);

// Prints a message to standard error and returns ExitUsage / ExitFailure.
int usageError(const std::string& message);
int failure(const std::string& message);

void printLine(const std::string& text);

}  // namespace mtv::cli
