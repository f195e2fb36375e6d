/*
 * Shared plumbing for the subcommands: a registry filled by static CommandRegistration objects,
 * argument parsing that exits on help or error, the --home option, checks for option values, and
 * error printers that return exit codes. Errors and notes go to standard error, and results go to
 * standard output through printLine.
 */
#include "cli/command.h"

#include "base/error.h"
#include "base/gb18030.h"
#include "base/numbers.h"
#include "base/terminal_text.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace mtv::cli {
namespace {

// A function-local static, so the vector exists before any static CommandRegistration in another
// file pushes into it, whatever order those files are initialised in.
std::vector<Command>& registry() {
    static std::vector<Command> all;
    return all;
}

}  // namespace

CommandRegistration::CommandRegistration(Command command) {
    registry().push_back(std::move(command));
}

const std::vector<Command>& commands() { return registry(); }

// Adds -h/--help itself, so callers must not add it. ParseAsLongOptions makes -home read the same
// as --home. Both a parse failure and --help end the process with std::exit instead of returning.
void parseOrExit(QCommandLineParser& parser, const QStringList& args, const QString& description) {
    parser.setApplicationDescription(description);
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({"h", "help"}, "显示本帮助。");
    parser.addOption(help);
    if (!parser.parse(args)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args.value(0)), qPrintable(parser.errorText()));
        std::fprintf(stderr, "运行“%s --help”查看用法。\n", qPrintable(args.value(0)));
        std::exit(ExitUsage);
    }
    if (parser.isSet(help)) {
        // Qt names the program file; the user typed "mtvmaker <command>".
        QString text = parser.helpText();
        const QString program = QCoreApplication::arguments().value(0);
        // Qt's help starts with a usage line naming the program file. Only a match on that first
        // line is replaced with args[0], so "/path/mtvmaker" becomes "mtvmaker borders".
        const qsizetype at = program.isEmpty() ? -1 : text.indexOf(program);
        if (at >= 0 && at < text.indexOf('\n')) text.replace(at, program.size(), args.value(0));
        std::fputs(qPrintable(text), stdout);
        std::exit(ExitOk);
    }
}

QCommandLineOption homeOption() {
    return QCommandLineOption(
        "home", "应用程序主目录（默认：$MTVMAKER_HOME，否则为程序所在文件夹）。", "DIR");
}

// Without --home, AppHome::resolve is given nothing and picks the home itself.
AppHome homeFrom(const QCommandLineParser& parser) {
    std::optional<std::filesystem::path> given;
    if (parser.isSet("home")) given = pathFromUtf8(u8(parser.value("home")));
    return AppHome::resolve(given);
}

// Needs exactly three comma-separated integers, each 0..255: "255,128,0" passes, while "256,0,0"
// or "1,2" gives nothing.
std::optional<ColourValue> parseRgbOption(const QString& text) {
    const QStringList parts = text.split(',');
    if (parts.size() != 3) return std::nullopt;
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        const auto v = parseInt32(u8(parts[i]).c_str());
        if (!v || *v < 0 || *v > 255) return std::nullopt;
        rgb[i] = *v;
    }
    return rgbColour(rgb[0], rgb[1], rgb[2]);
}

// fs::status with an error_code does not throw. A failed lookup gives a status that is neither
// regular nor existing, so any such error is reported as a missing file.
std::optional<std::string> notARegularFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(pathFromUtf8(path), ec);
    if (fs::is_regular_file(status)) return std::nullopt;
    if (!fs::exists(status)) return "没有文件" + quotedText(path);
    if (fs::is_directory(status)) return quotedText(path) + "是文件夹，不是文件";
    return quotedText(path) + "不是普通文件（设备或管道），无法读取";
}

// Prints only when clamping changed the value: 300 with 0..255 reports that 255 was used, and an
// in-range value prints nothing.
void noteClamped(const char* option, int given, int low, int high) {
    const int used = std::clamp(given, low, high);
    if (used == given) return;
    std::fprintf(stderr, "mtvmaker: 注意：--%s %d 超出 %d..%d，已按 %d 设置\n", option, given, low,
                 high, used);
}

// The two printers differ only in the code they return; terminalText prepares the message for the
// terminal first.
int usageError(const std::string& message) {
    std::fprintf(stderr, "mtvmaker: %s\n", terminalText(message).c_str());
    return ExitUsage;
}

int failure(const std::string& message) {
    std::fprintf(stderr, "mtvmaker: %s\n", terminalText(message).c_str());
    return ExitFailure;
}

// fwrite writes the whole string, embedded zero bytes included, and then a newline.
void printLine(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

}  // namespace mtv::cli
