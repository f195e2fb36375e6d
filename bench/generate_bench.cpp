// mtvmaker-bench generate: the main job's speed and memory. One run makes a
// DVD video at 25 fps from the bundled sample (its song looped to length,
// two-row KSC lyrics over the whole song, the title card, a 2-second
// transition every 5 seconds, a border on every photo) and measures our
// frames per second beside
//   - the encoder floor: the ffmpeg command line encoding a looped raw
//     720 x 576 frame (a bordered sample photo) with the same song to
//     -target pal-dvd, as the encode bench does;
//   - the peer a user could pick instead: the ffmpeg command line making a
//     slideshow of the same photos with the song and xfade cross-fades (no
//     lyrics, no title card).
// Then our peak memory for a short and a four-times longer song. The runs
// take turns, and the ratios are the medians of the turns' ratios; the last
// line is our speed over the floor.
//
// The projects are made by the real `mtvmaker` beside this program; each
// video of ours is made in a child process of this program (the generation
// window's model, as "开始生成" runs it), so that its time and its peak
// memory are its own.
#include "base/app_home.h"
#include "base/gb18030.h"
#include "base/text_lines.h"
#include "bench/bench.h"
#include "bench/bench_tools.h"
#include "windows/generation_window_model.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <regex>

namespace mtv::bench {
namespace {

constexpr int kFps = 25;
constexpr int kStaySeconds = 3, kTransitionSeconds = 2;
constexpr int kWidth = 720, kHeight = 576;

// The questions of a run answered "否", its messages printed.
class BenchDialogs : public UserDialogs {
public:
    MessageAnswer message(const std::string&, const std::string& text,
                          MessageButtons buttons) override {
        if (buttons == MessageButtons::Ok) std::fprintf(stderr, "%s\n", text.c_str());
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
    }
    std::vector<std::string> chooseFilesToOpen(const OpenFileRequest&) override { return {}; }
    std::optional<ColourValue> chooseColour(ColourValue) override { return std::nullopt; }
    std::optional<std::string> askText(const std::string&, const std::string&,
                                       const std::string&) override {
        return std::nullopt;
    }
};

// --child HOME: the home's video, as "进入生成MTV" and "开始生成" make it.
int childRun(const std::string& home) {
    BenchDialogs dialogs;
    MainWindowModel model(AppHome(pathFromUtf8(home)), dialogs);
    model.start();
    TitleWindowModel title(model);
    title.setUp();
    GenerationWindowModel window(model, title, [](const std::string&) {});
    window.FormCreate();
    model.SpeedButton12Click(window);
    window.setBorderMode(BorderMode::AsAssigned);
    const auto started = std::chrono::steady_clock::now();
    window.SpeedButton1Click();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (window.lastResult().End != GenerationEnd::Completed) {
        std::fprintf(stderr, "%s\n", window.statusLine().c_str());
        return 1;
    }
    printChildFigures(window.progressPosition(), seconds);
    return 0;
}

QString sampleFile(const char* name) { return qs(utf8FromPath(dataFolder() / "sample" / name)); }

QStringList samplePhotos() {
    QStringList photos;
    for (int i = 1; i <= 6; ++i) photos << sampleFile(qPrintable(QString("photo%1.jpg").arg(i)));
    return photos;
}

// The sample's lines, one every 4 seconds over the whole song.
bool writeLyrics(const QString& file, int seconds) {
    static const std::regex add(R"(karaoke\.add\('[^']*', '[^']*', ('.*))");
    Lines sample;
    try {
        sample = readGbLinesAsUtf8(dataFolder() / "sample" / "sample-song.ksc");
    } catch (const std::exception&) {
        return false;
    }
    Lines out{"karaoke := CreateKaraokeObject;", "karaoke.rows := 2;", "karaoke.clear;", ""};
    std::vector<std::string> rest;
    for (const auto& line : sample) {
        std::smatch m;
        if (std::regex_search(line, m, add)) rest.push_back(m[1]);
    }
    if (rest.empty()) return false;
    char times[64];
    for (int i = 0, start = 4000; start + 3500 < seconds * 1000; ++i, start += 4000) {
        std::snprintf(times, sizeof times, "'%02d:%02d.%03d', '%02d:%02d.%03d', ", start / 60000,
                      start / 1000 % 60, start % 1000, (start + 3500) / 60000,
                      (start + 3500) / 1000 % 60, (start + 3500) % 1000);
        out.push_back("karaoke.add(" + std::string(times) + rest[size_t(i) % rest.size()]);
    }
    writeUtf8LinesAsGb(pathFromUtf8(u8(file)), out);
    return true;
}

// A home holding the sample project for a song of `seconds`, made with the
// real command line; its video goes to `out`.
bool makeProject(const QString& home, const QString& folder, int seconds) {
    QDir().mkpath(folder);
    const QString song = folder + "/song.mp3";
    if (!ffmpeg({"-loglevel", "error", "-stream_loop", "-1", "-i", sampleFile("sample-song.mp3"),
                 "-t", QString::number(seconds), "-c:a", "libmp3lame", "-b:a", "192k", song})
             .ok ||
        !writeLyrics(folder + "/song.ksc", seconds))
        return false;
    const QString mtvmaker = QCoreApplication::applicationDirPath() + "/mtvmaker";
    const auto step = [&](QStringList args) {
        args << "--home" << home;
        return run(mtvmaker, args).ok;
    };
    bool ok = step(QStringList{"project", "new", "--song", song, "--type", "dvd", "--fps", "25",
                               "--stay", QString::number(kStaySeconds), "--transition",
                               QString::number(kTransitionSeconds), "--rows", "2", "--out", folder,
                               "--name", "bench", "--photos"} +
                   samplePhotos()) &&
              step({"title", "set", "--title", "小河边", "--singer", "演唱：示例", "--producer",
                    "mtvmaker"});
    for (int photo = 1; ok && photo <= 6; ++photo)
        ok = step({"borders", "assign", "--photo", QString::number(photo), "--border",
                   QString::number((photo - 1) % 6)});
    return ok && step({"preprocess"});
}

ChildFigures ours(const QString& home) {
    return readChildFigures(
        run(QCoreApplication::applicationFilePath(), {"generate", "--child", home}));
}

// The floor's frame: the first sample photo with a border, as the video shows it.
bool makeFloorFrame(const QString& home, const QString& frame) {
    const AppHome h(pathFromUtf8(u8(home)));
    BorderList borders;
    LoadBorderList(h.frameFolder(), borders);
    ProjectState project;
    ProjectStore(h.temp()).LoadProject(project);
    if (project.PreparedPaths.empty()) return false;
    MclImageHandle image = MclImgCreate();
    LoadFrameImage(BorderMode::AsAssigned, project.PreparedPaths[0], borders.pathAt(0), kWidth,
                   kHeight, *image, project.BackgroundColour, borders.Paths);
    const QString png = frame + ".png";
    return image->pixels.save(png) &&
           ffmpeg({"-loglevel", "error", "-i", png, "-f", "rawvideo", "-pix_fmt", "yuv420p", frame})
               .ok;
}

double floorFps(const QString& frame, const QString& song, int seconds, const QString& out) {
    const Outcome o = run("ffmpeg", targetEncodeArgs("pal-dvd",
                                                     QStringList{"-stream_loop", "-1"} +
                                                         rawFrameInput(kWidth, kHeight, frame),
                                                     song, out));
    return o.ok ? ffmpegFps(o.out, seconds * kFps) : 0;
}

// The slideshow a user could make with ffmpeg instead: every photo for a
// slot of stay + transition seconds, cross-faded into the next.
double peerFps(const QString& song, int seconds, const QString& out) {
    const QStringList photos = samplePhotos();
    const int slot = kStaySeconds + kTransitionSeconds;
    const int count = seconds / slot + 1;
    QStringList input;
    QString graph;
    for (int i = 0; i < count; ++i) {
        input << "-loop"
              << "1"
              << "-framerate" << QString::number(kFps) << "-t"
              << QString::number(slot + kTransitionSeconds) << "-i" << photos[i % photos.size()];
        graph += QString(
                     "[%1:v]scale=%2:%3:force_original_aspect_ratio=decrease,"
                     "pad=%2:%3:(ow-iw)/2:(oh-ih)/2,setsar=1,format=yuv420p[v%1];")
                     .arg(i)
                     .arg(kWidth)
                     .arg(kHeight);
    }
    QString last = "v0";
    for (int i = 1; i < count; ++i) {
        const QString next = QString("x%1").arg(i);
        graph += QString("[%1][v%2]xfade=transition=fade:duration=%3:offset=%4[%5];")
                     .arg(last)
                     .arg(i)
                     .arg(kTransitionSeconds)
                     .arg(i * slot)
                     .arg(next);
        last = next;
    }
    graph.chop(1);
    const QStringList args =
        QStringList{"-y", "-nostdin", "-benchmark", "-hide_banner", "-nostats"} + input +
        QStringList{"-i",
                    song,
                    "-filter_complex",
                    graph,
                    "-map",
                    "[" + last + "]",
                    "-map",
                    QString("%1:a").arg(count),
                    "-shortest",
                    "-target",
                    "pal-dvd",
                    out};
    const Outcome o = run("ffmpeg", args);
    return o.ok ? ffmpegFps(o.out, seconds * kFps) : 0;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int generateBench(const std::vector<std::string>& args) {
    if (args.size() == 2 && args[0] == "--child") return childRun(args[1]);
    const auto [seconds, longSeconds, repeats] = readBenchLengths(args, 10, {60, 240, 5});
    QTemporaryDir dir;
    const auto at = [&](const QString& name) { return dir.filePath(name); };
    std::printf("making the sample project for a %d s and a %d s song ...\n", seconds, longSeconds);
    if (!makeProject(at("home"), at("video"), seconds) ||
        !makeProject(at("long-home"), at("long-video"), longSeconds) ||
        !makeFloorFrame(at("home"), at("frame.yuv")))
        return 1;

    // Ours, the floor and the peer in turn, each repeat a pair of ratios: a
    // shared machine's speed drifts from run to run, and a ratio taken
    // within one turn holds where the figures alone wander.
    std::vector<double> fps, floor, peer, floorRatio, peerRatio;
    double shortPeak = 0;
    for (int r = 0; r < repeats; ++r) {
        const ChildFigures run = ours(at("home"));
        const double f = floorFps(at("frame.yuv"), at("video/song.mp3"), seconds, at("floor.mpg"));
        const double p = peerFps(at("video/song.mp3"), seconds, at("peer.mpg"));
        if (run.fps <= 0 || f <= 0 || p <= 0) {
            std::fprintf(stderr, "no figure (ours %.1f, floor %.1f, peer %.1f)\n", run.fps, f, p);
            return 1;
        }
        shortPeak = std::max(shortPeak, run.peakMb);
        fps.push_back(run.fps);
        floor.push_back(f);
        peer.push_back(p);
        floorRatio.push_back(run.fps / f);
        peerRatio.push_back(run.fps / p);
        std::printf("turn %d: ours %.1f, floor %.1f, peer %.1f frames/s\n", r + 1, run.fps, f, p);
    }
    const ChildFigures longRun = ours(at("long-home"));
    if (longRun.peakMb <= 0) return 1;
    std::printf(
        "DVD %d s at %d fps, medians of %d turns: ours %.1f frames/s | encoder floor %.1f "
        "frames/s, ratio %.3f (turns %.3f .. %.3f)\n",
        seconds, kFps, repeats, median(fps), median(floor), median(floorRatio),
        *std::min_element(floorRatio.begin(), floorRatio.end()),
        *std::max_element(floorRatio.begin(), floorRatio.end()));
    std::printf("peer (ffmpeg slideshow with xfade) %.1f frames/s: ours %.2f x its speed\n",
                median(peer), median(peerRatio));
    printPeakMemory("peak memory", seconds, shortPeak, longSeconds, longRun.peakMb);
    std::printf("ratio %.3f\n", median(floorRatio));
    return 0;
}

const BenchRegistration registration{
    {"generate",
     "the main job: frames/s vs the encoder floor and an ffmpeg slideshow; peak memory by length",
     generateBench}};

}  // namespace
}  // namespace mtv::bench
