// mtvmaker preprocess: the main window's "保存预处理" for the project kept in
// the application home, with a progress bar on the terminal.
#include "cli/command.h"
#include "cli/console_dialogs.h"
#include "cli/photo_preprocessing.h"
#include "cli/project_json.h"

#include <cstdio>

namespace mtv::cli {
namespace {

int runPreprocess(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOption(homeOption());
    parseOrExit(parser, args,
                "把项目的新相片预处理到主目录的临时文件夹（同\"保存预处理\"），并保存项目。");
    if (!parser.positionalArguments().isEmpty()) return usageError("preprocess 不接受参数");

    ConsoleDialogs dialogs;
    MainWindowModel model(homeFrom(parser), dialogs);
    if (auto code = startOrFail(model, HomeUse::Writes)) return *code;
    if (model.project().Photos.empty()) {
        std::fputs("mtvmaker: 项目里没有相片，无需预处理\n", stderr);
        return ExitOk;
    }

    const int code = preprocessAndSave(model);
    Json out = Json::object();
    out.set("Photos", photosJson(model.project().Photos))
        .set("PreparedPaths", stringsJson(model.project().PreparedPaths))
        .set("Failures", stringsJson(model.preprocessFailures()));
    printLine(out.dump());
    return code;
}

const CommandRegistration registration{
    {"preprocess", "预处理项目的相片（\"保存预处理\"）并保存项目", runPreprocess}};

}  // namespace
}  // namespace mtv::cli
