/*
 * Runs the model's photo preprocessing with progress on standard error, then names each failed
 * photo and saves the project. The printer reads the model's progress controls each time the
 * pending-work callback fires during preprocessPhotos. The callback is cleared afterwards so the
 * model no longer holds the stack-local printer.
 */
#include "cli/photo_preprocessing.h"

#include "base/error.h"
#include "base/terminal_text.h"
#include "cli/command.h"
#include "cli/project_json.h"

#include <cstdio>
#include <string>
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
        // Both values get 1 added: maximum 9 and position 4 show as 5/10, with 5 × 30 / 10 = 15
        // marks filled.
        const int total = c.ProgressMax + 1;
        const int done = c.ProgressPosition + 1;
        // On a terminal every call redraws the bar; otherwise a line is printed only when the
        // count changes.
        if (done == lastShown_ && !terminal_) return;
        lastShown_ = done;
        constexpr int Width = 30;
        const int filled = total > 0 ? done * Width / total : Width;
        std::fprintf(stderr, "%s保存进度：[%s%s] %d/%d%s", terminal_ ? "\r" : "",
                     std::string(size_t(filled), '#').c_str(),
                     std::string(size_t(Width - filled), '.').c_str(), done, total,
                     terminal_ ? "" : "\n");
        std::fflush(stderr);
    }
    void finish() {
        // The closing newline is written only on a terminal and only after a bar was drawn.
        if (terminal_ && lastShown_ > 0) std::fputc('\n', stderr);
    }

private:
    const MainWindowModel& model_;
    bool terminal_;
    int lastShown_ = 0;
};

}  // namespace

int preprocessAndSave(MainWindowModel& model) {
    ProgressPrinter progress(model);
    model.setPendingWork([&progress] { progress.update(); });
    model.preprocessPhotos();
    model.setPendingWork({});
    progress.finish();
    // Every photo left without a copy was tried in this run: each is named, with why.
    const auto& failures = model.preprocessFailures();
    const auto& reasons = model.preprocessFailureReasons();
    for (size_t i = 0; i < failures.size(); ++i) {
        std::fprintf(stderr, "mtvmaker: 相片%s没有生成预处理副本：%s\n",
                     terminalText(quotedText(failures[i])).c_str(),
                     terminalText(reasons[i]).c_str());
    }
    if (auto code = saveOrFail(model)) return *code;
    // The project is saved even when some photos failed; the exit code is then a failure.
    return failures.empty() ? ExitOk : ExitFailure;
}

}  // namespace mtv::cli
