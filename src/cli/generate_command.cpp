// mtvmaker generate: "进入生成MTV" and "开始生成" for the project kept in the
// application home.
#include "cli/command.h"
#include "cli/generation_run.h"

namespace mtv::cli {
namespace {

int runGenerate(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOption(homeOption());
    addBorderModeOption(parser);
    parseOrExit(
        parser, args,
        "Makes the project's video, as \"进入生成MTV\" and \"开始生成\" do: the progress on "
        "standard error, then the final status line and the video's path. Ctrl-C acts "
        "as \"取消生成\" (the video ends early but complete); a second Ctrl-C aborts.");
    if (!parser.positionalArguments().isEmpty()) return usageError("generate takes no arguments");
    BorderMode mode;
    if (auto problem = readBorderMode(parser, mode)) return usageError(*problem);
    return runGeneration(homeFrom(parser), mode);
}

const CommandRegistration registration{
    {"generate", "Makes the project's video (\"进入生成MTV\", \"开始生成\")", runGenerate}};

}  // namespace
}  // namespace mtv::cli
