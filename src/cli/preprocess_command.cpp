// mtvmaker preprocess: the main window's "保存预处理" for the project kept in
// the application home, with a progress bar on the terminal.
#include "base/gb18030.h"
#include "cli/command.h"
#include "cli/console_dialogs.h"
#include "cli/project_json.h"

#include <cstdio>
#include <unistd.h>

namespace mtv::cli {
namespace {

// One bar redrawn in place on a terminal; a line per photo otherwise.
class ProgressPrinter {
public:
    explicit ProgressPrinter(const MainWindowModel& model)
        : model_(model), terminal_(::isatty(STDERR_FILENO)) {}

    void update() {
        const MainWindowControls& c = model_.controls();
        const int total = c.ProgressMax + 1;
        const int done = c.ProgressPosition + 1;
        if (done == lastShown_ && !terminal_) return;
        lastShown_ = done;
        constexpr int Width = 30;
        const int filled = total > 0 ? done * Width / total : Width;
        std::fprintf(stderr, "%s保存进度: [%s%s] %d/%d%s", terminal_ ? "\r" : "",
                     std::string(size_t(filled), '#').c_str(),
                     std::string(size_t(Width - filled), '.').c_str(), done, total,
                     terminal_ ? "" : "\n");
        std::fflush(stderr);
    }
    void finish() {
        if (terminal_ && lastShown_ > 0) std::fputc('\n', stderr);
    }

private:
    const MainWindowModel& model_;
    bool terminal_;
    int lastShown_ = 0;
};

int runPreprocess(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOption(homeOption());
    parseOrExit(parser, args,
                "Pre-processes the project's new photos into the home's temp folder, as "
                "\"保存预处理\" does, "
                "and saves the project.");
    if (!parser.positionalArguments().isEmpty()) return usageError("preprocess takes no arguments");

    ConsoleDialogs dialogs;
    MainWindowModel model(homeFrom(parser), dialogs);
    if (auto code = startOrFail(model, HomeUse::Writes)) return *code;
    if (model.project().Photos.empty()) {
        std::fputs("mtvmaker: the project has no photos; nothing to pre-process\n", stderr);
        return ExitOk;
    }

    ProgressPrinter progress(model);
    model.setPendingWork([&progress] { progress.update(); });
    model.preprocessPhotos();
    progress.finish();
    // Every photo left without a copy was tried in this run: each is named, with why.
    const auto& failures = model.preprocessFailures();
    const auto& reasons = model.preprocessFailureReasons();
    for (size_t i = 0; i < failures.size(); ++i)
        std::fprintf(stderr, "mtvmaker: no pre-processed copy made of \"%s\": %s\n",
                     failures[i].c_str(), i < reasons.size() ? reasons[i].c_str() : "");
    if (auto code = saveOrFail(model)) return *code;

    Json out = Json::object();
    out.set("Photos", photosJson(model.project().Photos))
        .set("PreparedPaths", stringsJson(model.project().PreparedPaths))
        .set("Failures", stringsJson(model.preprocessFailures()));
    printLine(out.dump());
    return model.preprocessFailures().empty() ? ExitOk : ExitFailure;
}

const CommandRegistration registration{
    {"preprocess", "Pre-processes the project's photos (\"保存预处理\") and saves the project",
     runPreprocess}};

}  // namespace
}  // namespace mtv::cli
