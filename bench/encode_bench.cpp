// mtvmaker-bench encode: frames per second of the converter encoding a song's
// length of a still photo at 25 fps for VCD, SVCD and DVD, against the ffmpeg
// command line encoding the same picture (already at the output size, as a
// looped raw frame) with the same song: the encoder-bound floor. For
// comparison also ffmpeg fed the same frames through a pipe (its loop option
// re-opens the one-frame input at every frame, which costs it time). Then the
// converter's peak memory for a short and a four-times longer song. The last
// line is the smallest converter / looped-frame ratio.
//
// Each converter run is a child process of this program, so that its time
// and its peak memory are its own.
#include "base/gb18030.h"
#include "bench/bench.h"
#include "bench/bench_tools.h"
#include "media/mcl.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace mtv::bench {
namespace {

struct Preset {
    int index;
    const char* name;
    const char* target;  // ffmpeg's -target
    int width, height;
};
constexpr Preset kPresets[] = {{0, "VCD", "pal-vcd", 352, 288},
                               {1, "SVCD", "pal-svcd", 480, 576},
                               {2, "DVD", "pal-dvd", 720, 576}};
constexpr double kFps = 25;

// A photo-like picture: soft colour fields, hard edges and a little noise.
QImage photoLike(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    uint32_t noise = 12345;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int n = int(noise >> 28) - 8;
            const double fx = double(x) / width, fy = double(y) / height;
            const bool edge = (x / (width / 7)) % 2 == (y / (height / 5)) % 2;
            const int r = std::clamp(int(120 + 100 * std::sin(fx * 6.3) + n), 0, 255);
            const int g = std::clamp(int(90 + 120 * fy + (edge ? 25 : 0) + n), 0, 255);
            const int b = std::clamp(int(160 - 90 * fx * fy + n), 0, 255);
            row[x] = qRgb(r, g, b);
        }
    }
    return picture;
}

bool makeSong(const QString& file, int seconds) {
    const QString d = QString::number(seconds);
    return ffmpeg({"-loglevel", "error", "-f", "lavfi", "-i",
                   "sine=frequency=220:sample_rate=44100:duration=" + d, "-f", "lavfi", "-i",
                   "anoisesrc=color=pink:amplitude=0.1:sample_rate=44100:duration=" + d,
                   "-filter_complex", "amix=inputs=2", "-ac", "2", "-c:a", "libmp3lame", "-b:a",
                   "192k", file})
        .ok;
}

// --child PRESET SONG PHOTO OUT: one conversion, as the generation drives it
// with a still photo and a frame callback that draws nothing.
int childRun(const std::vector<std::string>& args) {
    const Preset& preset = kPresets[std::atoi(args[1].c_str())];
    auto photo = MclImgCreate();
    if (!MclSimpleReadImage(args[3], 0, *photo))
        return std::fprintf(stderr, "%s\n", MclGetErrorStr().c_str()), 1;
    MclImgResampleToFit(*photo, preset.width, preset.height, -1, MclRGB(0, 155, 255));
    auto list = MclListCreate();
    MclListAdd(*list, args[2], MclListAudio, 0, 0);
    bool cancelled = false;
    auto h = MclCreate();
    MclAssignVideoSource(*h, [&](MclSource& src, int) {
        if (cancelled) return MclSourceFinished(src);
        MclSourceSetImage(src, *photo);
    });
    MclAssignVideoFunc(*h, [](MclImage&, int64_t) {});
    MclAssignAudioSource(*h, [&](MclSource& src, int n) {
        std::string path;
        if (MclListGetName(*list, n, path) && !cancelled) return MclSourceSetFile(src, path);
        cancelled = true;
        MclSourceFinished(src);
    });
    int64_t frames = 0;
    MclAssignProgress(*h, [&](MclConverter&, int, int64_t frame, int64_t, int) { frames = frame; });
    MclAssignError(*h, [](int, int, int* action) { *action = 2; });
    MclAudioSetTruncateToVideo(*h, -1);
    MclSetFormatPreset(*h, preset.index, 0);
    MclVideoSetFrameRate(*h, kFps);
    MclVideoSetFormat(*h, preset.width, preset.height, 24);
    MclVideoSetFileName(*h, args[4]);
    MclAudioSetFileName(*h, args[4]);
    if (MclConvert(*h) != 0) return std::fprintf(stderr, "%s\n", MclGetErrorStr().c_str()), 1;
    printChildFigures(static_cast<long long>(frames), MclGetElapsedTime(*h));
    return 0;
}

ChildFigures converter(const Preset& preset, const QString& song, const QString& photo,
                       const QString& out) {
    return readChildFigures(
        run(QCoreApplication::applicationFilePath(),
            {"encode", "--child", QString::number(preset.index), song, photo, out}));
}

// The floor as defined: the raw frame looped by ffmpeg itself.
double floorFps(const Preset& preset, const QString& song, const QString& frame, int seconds,
                const QString& out) {
    const Outcome o =
        run("ffmpeg", targetEncodeArgs(preset.target,
                                       QStringList{"-stream_loop", "-1"} +
                                           rawFrameInput(preset.width, preset.height, frame),
                                       song, out));
    return o.ok ? ffmpegFps(o.out, seconds * kFps) : 0;
}

// A stricter floor: the same frames fed through a pipe, which spares ffmpeg
// the re-opening of its one-frame input at every loop.
double pipedFloorFps(const Preset& preset, const QString& song, const QByteArray& frame,
                     int seconds, const QString& out) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start("ffmpeg", targetEncodeArgs(preset.target,
                                             rawFrameInput(preset.width, preset.height, "pipe:0"),
                                             song, out));
    if (!process.waitForStarted()) return 0;
    for (int i = 0; i < seconds * int(kFps); ++i) {
        process.write(frame);
        while (process.bytesToWrite() > 8 * frame.size()) process.waitForBytesWritten(-1);
    }
    while (process.bytesToWrite() > 0) process.waitForBytesWritten(-1);
    process.closeWriteChannel();
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return 0;
    return ffmpegFps(process.readAll().toStdString(), seconds * kFps);
}

int encodeBench(const std::vector<std::string>& args) {
    if (args.size() == 5 && args[0] == "--child") return childRun(args);
    const auto [seconds, longSeconds, repeats] = readBenchLengths(args, 1);
    QTemporaryDir dir;
    const auto at = [&](const char* name) { return dir.filePath(name); };
    std::printf("making a %d s and a %d s song and a photo ...\n", seconds, longSeconds);
    if (!makeSong(at("song.mp3"), seconds) || !makeSong(at("long.mp3"), longSeconds)) return 1;
    photoLike(1600, 1200).save(at("photo.png"));

    double smallest = 1e9;
    for (const Preset& preset : kPresets) {
        // The same picture at the output size, as ffmpeg's raw input.
        auto photo = MclImgCreate();
        MclSimpleReadImage(u8(at("photo.png")), 0, *photo);
        MclImgResampleToFit(*photo, preset.width, preset.height, -1, MclRGB(0, 155, 255));
        photo->pixels.save(at("fitted.png"));
        if (!ffmpeg({"-loglevel", "error", "-i", at("fitted.png"), "-f", "rawvideo", "-pix_fmt",
                     "yuv420p", at("frame.yuv")})
                 .ok)
            return 1;
        // Best of a few alternating runs: the machine's other work only slows.
        QFile raw(at("frame.yuv"));
        raw.open(QIODevice::ReadOnly);
        const QByteArray frame = raw.readAll();
        double ours = 0, floor = 0, piped = 0;
        for (int r = 0; r < repeats; ++r) {
            ours = std::max(ours,
                            converter(preset, at("song.mp3"), at("photo.png"), at("ours.mpg")).fps);
            floor = std::max(
                floor, floorFps(preset, at("song.mp3"), at("frame.yuv"), seconds, at("floor.mpg")));
            piped = std::max(
                piped, pipedFloorFps(preset, at("song.mp3"), frame, seconds, at("floor.mpg")));
        }
        if (ours <= 0 || floor <= 0 || piped <= 0) {
            std::fprintf(stderr, "%s: no figure (converter %.1f, ffmpeg %.1f, piped %.1f)\n",
                         preset.name, ours, floor, piped);
            return 1;
        }
        const double ratio = ours / floor;
        smallest = std::min(smallest, ratio);
        std::printf(
            "%-4s converter %7.1f frames/s | ffmpeg looped frame %7.1f frames/s, ratio %.3f | "
            "ffmpeg piped frames %7.1f frames/s, ratio %.3f\n",
            preset.name, ours, floor, ratio, piped, ours / piped);
    }

    const Preset& dvd = kPresets[2];
    const ChildFigures shortSong = converter(dvd, at("song.mp3"), at("photo.png"), at("ours.mpg"));
    const ChildFigures longSong = converter(dvd, at("long.mp3"), at("photo.png"), at("ours.mpg"));
    if (shortSong.peakMb <= 0 || longSong.peakMb <= 0) return 1;
    printPeakMemory("DVD peak memory", seconds, shortSong.peakMb, longSeconds, longSong.peakMb);
    std::printf("ratio %.3f\n", smallest);
    return 0;
}

const BenchRegistration registration{
    {"encode", "converter frames/s per disc format vs the ffmpeg floor; peak memory by song length",
     encodeBench}};

}  // namespace
}  // namespace mtv::bench
