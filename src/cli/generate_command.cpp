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
    parseOrExit(parser, args,
                "生成项目的视频，同\"进入生成MTV\"和\"开始生成\"：\n进度显示在标准错误上，"
                "最后打印状态行和视频路径。\nCtrl-C 相当于\"取消生成\"（视频提前结束，但完整）；"
                "再按一次 Ctrl-C 立即中止。");
    if (!parser.positionalArguments().isEmpty()) return usageError("generate 不接受参数");
    BorderMode mode;
    if (auto problem = readBorderMode(parser, mode)) return usageError(*problem);
    return runGeneration(homeFrom(parser), mode);
}

const CommandRegistration registration{
    {"generate", "生成项目的视频（\"进入生成MTV\"、\"开始生成\"）", runGenerate}};

}  // namespace
}  // namespace mtv::cli
