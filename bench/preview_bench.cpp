// mtvmaker-bench preview: the song preview's 10 ms tick on the bundled sample,
// through the main window's model: the lyric step and its drawing on the
// 320 x 240 preview, for the KSC lyric in each display mode and for the LRC
// one. The ratio is the 99th percentile tick against the 10 ms the timer
// allows (the slowest single tick mostly measures the machine's other work).
#include "base/app_home.h"
#include "base/gb18030.h"
#include "bench/bench.h"
#include "windows/main_window_model.h"

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace mtv::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Answers nothing: the bench asks no questions.
struct Silent : UserDialogs {
    MessageAnswer message(const std::string&, const std::string& text, MessageButtons) override {
        std::printf("message: %s\n", text.c_str());
        return MessageAnswer::Ok;
    }
    std::vector<std::string> chooseFilesToOpen(const OpenFileRequest&) override { return {}; }
    std::optional<ColourValue> chooseColour(ColourValue) override { return {}; }
    std::optional<std::string> askText(const std::string&, const std::string&,
                                       const std::string&) override {
        return {};
    }
};

// Plays nothing; the bench sets the positions.
struct Still : SongPlayer {
    bool render(const std::string&, std::string&) override { return true; }
    void play() override {}
    void stop() override {}
    int64_t positionMs() const override { return 0; }
    int64_t stopPositionMs() const override { return -1; }
    std::string failure() const override { return {}; }
};

struct Ticks {
    double meanMs = 0;
    double p99Ms = 0;
    double worstMs = 0;
};

// Every tick of the sample's 30 s, as the timer would fire them.
Ticks runSong(MainWindowModel& model) {
    std::vector<double> ms;
    model.SpeedButton3Click();
    for (int64_t t = 0; t < 30000; t += 10) {
        const auto start = Clock::now();
        model.DSTrackBar1Timer(t, 30040);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    model.SpeedButton3Click();
    std::sort(ms.begin(), ms.end());
    Ticks ticks;
    for (double m : ms) ticks.meanMs += m;
    ticks.meanMs /= double(ms.size());
    ticks.p99Ms = ms[ms.size() * 99 / 100];
    ticks.worstMs = ms.back();
    return ticks;
}

int runPreviewBench(const std::vector<std::string>&) {
    QTemporaryDir home;
    const fs::path sample = dataFolder() / "sample";
    Silent dialogs;
    Still player;
    MainWindowModel model(AppHome(pathFromUtf8(u8(home.path()))), dialogs);
    model.start();
    model.attachSongPlayer(player);
    model.project().SongPath = utf8FromPath(sample / "sample-song.mp3");
    model.project().Photos = {{"1", utf8FromPath(sample / "photo1.jpg"), "0", ""}};
    model.selectRow(0);

    double worst = 0;
    const auto report = [&](const char* what, const Ticks& t) {
        std::printf("%-22s mean %.3f ms, 99%% below %.3f ms, slowest %.3f ms per tick\n", what,
                    t.meanMs, t.p99Ms, t.worstMs);
        worst = std::max(worst, t.p99Ms);
    };
    model.project().LyricPath = utf8FromPath(sample / "sample-song.ksc");
    const char* modes[] = {"KSC two rows, mode 1", "KSC two rows, mode 2", "KSC two rows, mode 3"};
    for (int mode = 0; mode < 3; ++mode) {
        model.ComboBox4Change(mode);
        report(modes[mode], runSong(model));
    }
    model.ComboBox3Change(1);
    report("KSC one row, mode 3", runSong(model));
    model.project().LyricPath = utf8FromPath(sample / "sample-song.lrc");
    report("LRC", runSong(model));
    std::printf("ratio %.3f\n", worst / 10.0);
    return 0;
}

const BenchRegistration registration{
    {"preview", "the song preview's tick with the lyrics on the preview picture", runPreviewBench}};

}  // namespace
}  // namespace mtv::bench
