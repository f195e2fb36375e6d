#include "cli/generation_run.h"

#include "base/gb18030.h"
#include "base/terminal_text.h"
#include "cli/command.h"
#include "cli/console_dialogs.h"
#include "cli/new_project.h"
#include "cli/project_json.h"
#include "windows/generation_window_model.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace mtv::cli {
namespace {

// Ctrl-C: the first asks for "取消生成"; the second aborts at once and
// removes the unfinished file, which the converter writes beside the video.
std::atomic<int> interrupts{0};
char unfinishedFile[4096] = "";

constexpr char CancelNotice[] = "\n取消生成：视频在下一帧结束（再按一次 Ctrl-C 立即中止）\n";

void onInterrupt(int) {
    if (interrupts.fetch_add(1) == 0) {
        // write() is safe in a signal handler; stdio is not.
        [[maybe_unused]] const auto written =
            ::write(STDERR_FILENO, CancelNotice, sizeof CancelNotice - 1);
        return;
    }
    if (unfinishedFile[0]) ::unlink(unfinishedFile);
    ::_exit(ExitCancelled);
}

class InterruptGuard {
public:
    explicit InterruptGuard(const std::string& videoPath) {
        interrupts = 0;
        const std::string part = videoPath + ".part";
        std::snprintf(unfinishedFile, sizeof unfinishedFile, "%s", part.c_str());
        struct sigaction action {};
        action.sa_handler = onInterrupt;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &previous_);
    }
    ~InterruptGuard() {
        sigaction(SIGINT, &previous_, nullptr);
        unfinishedFile[0] = '\0';
    }

private:
    struct sigaction previous_ {};
};

// The frame counts, percentage and remaining time of the window, as one bar
// redrawn in place on a terminal, or a plain line at every tenth otherwise.
class ProgressPrinter {
public:
    explicit ProgressPrinter(const GenerationWindowModel& window)
        : window_(window), terminal_(::isatty(STDERR_FILENO)) {}

    void update(bool force = false) {
        // Each kind of progress call empties the others' texts; the bar keeps
        // the last of each.
        if (!window_.progressInfo().empty()) line_ = window_.progressInfo();
        if (window_.remainingTime() != "剩余时间:") remaining_ = window_.remainingTime();
        const int32_t total = window_.progressMax();
        const int32_t done = window_.progressPosition();
        const int percent =
            total > 0 ? int(std::min<int64_t>(int64_t(done) * 100 / total, 100)) : 0;
        if (terminal_) {
            // The window's events run several times a frame; the bar is
            // redrawn a few times a second.
            const auto now = std::chrono::steady_clock::now();
            if (!force && drawn_ && now - lastDrawn_ < std::chrono::milliseconds(100)) return;
            lastDrawn_ = now;
        } else {
            if (percent / 10 == lastTenth_) return;
            lastTenth_ = percent / 10;
        }
        constexpr int Width = 30;
        const int filled = percent * Width / 100;
        std::fprintf(stderr, "%s[%s%s] %3d%%  %s  %s%s", terminal_ ? "\r" : "",
                     std::string(size_t(filled), '#').c_str(),
                     std::string(size_t(Width - filled), '.').c_str(), percent, line_.c_str(),
                     remaining_.c_str(), terminal_ ? "\x1b[K" : "\n");
        std::fflush(stderr);
        drawn_ = true;
    }
    void finish() {
        if (!terminal_ || !drawn_) return;
        update(true);
        std::fputc('\n', stderr);
    }

private:
    const GenerationWindowModel& window_;
    bool terminal_;
    bool drawn_ = false;
    int lastTenth_ = -1;
    std::chrono::steady_clock::time_point lastDrawn_{};
    std::string line_, remaining_;
};

// Messages as the console shows them; the closing question about the output
// folder is not asked on the command line.
class GenerationDialogs : public ConsoleDialogs {
public:
    MessageAnswer message(const std::string& caption, const std::string& text,
                          MessageButtons buttons) override {
        if (buttons == MessageButtons::YesNo) return MessageAnswer::No;
        return ConsoleDialogs::message(caption, text, buttons);
    }
};

}  // namespace

void addBorderModeOption(QCommandLineParser& parser) {
    parser.addOption({"border-mode",
                      "边框（加入边框）：0 不加边框，1 按原设置的顺序（默认），2 自动随机的顺序。",
                      "M"});
}

std::optional<std::string> readBorderMode(const QCommandLineParser& parser, BorderMode& mode) {
    mode = BorderMode::AsAssigned;
    if (!parser.isSet("border-mode")) return std::nullopt;
    const QString value = parser.value("border-mode");
    if (value == "0") mode = BorderMode::None;
    else if (value == "1") mode = BorderMode::AsAssigned;
    else if (value == "2") mode = BorderMode::Random;
    else return std::string("--border-mode 须为 0、1 或 2");
    return std::nullopt;
}

int runGeneration(const AppHome& home, BorderMode mode) {
    GenerationDialogs dialogs;
    MainWindowModel model(home, dialogs);
    if (auto code = startOrFail(model, HomeUse::ReadOnly)) return *code;
    TitleWindowModel title(model);
    setUpTitleWindow(title, dialogs);
    GenerationWindowModel window(model, title, [](const std::string&) {});
    window.FormCreate();
    model.SpeedButton12Click(window);
    window.setBorderMode(mode);
    if (const std::string notice = window.frameRateNotice(); !notice.empty())
        std::fprintf(stderr, "%s\n", notice.c_str());

    InterruptGuard interrupt(videoPathOf(model.project()));
    ProgressPrinter progress(window);
    bool cancelAsked = false;
    model.setPendingWork([&] {
        if (interrupts > 0 && !cancelAsked) {
            cancelAsked = true;
            window.SpeedButton2Click();
        }
        progress.update();
    });
    window.SpeedButton1Click();
    progress.finish();
    model.setPendingWork({});

    const GenerationResult& result = window.lastResult();
    if (const auto& lyric = window.driver().lyricFailure())
        std::fprintf(stderr, "mtvmaker: 有一行歌词无法读取，已跳过：%s\n",
                     terminalText(*lyric).c_str());
    if (result.End == GenerationEnd::Refused) return ExitFailure;
    if (result.End != GenerationEnd::Completed) return failure(result.StatusLine);
    printLine(result.StatusLine);
    printLine(result.OutputPath);
    return result.Cancelled ? ExitCancelled : ExitOk;
}

}  // namespace mtv::cli
