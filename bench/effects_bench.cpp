// mtvmaker-bench effects: every transition effect composed at progress 25, 50
// and 75 on 720 x 576 pictures, exactly as the engine composes a frame, against
// the media layer's cost of encoding one MPEG-2 (DVD) 720 x 576 frame. The
// ratio is the slowest effect's median over that encode.
#include "base/gb18030.h"
#include "bench/bench.h"
#include "media/mcl.h"
#include "transitions/effect_preview.h"
#include "transitions/transition_view.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace mtv::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int Width = 720, Height = 576;
constexpr int Rounds = 5;  // of progress 25, 50 and 75 per effect and pass
constexpr int Passes = 3;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A photo-like picture: soft colour fields, hard edges and some noise.
QImage syntheticPhoto(int seed) {
    QImage image(Width, Height, QImage::Format_RGB32);
    uint32_t noise = 2463534242u + uint32_t(seed);
    for (int y = 0; y < Height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < Width; ++x) {
            noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
            const int n = int(noise >> 28) - 8;
            const double fx = double(x) / Width, fy = double(y) / Height;
            const bool edge = ((x + 40 * seed) / 90) % 2 == (y / 70) % 2;
            row[x] = qRgb(
                std::clamp(int(120 + 100 * std::sin(fx * 6.3 + seed) + n), 0, 255),
                std::clamp(int(90 + 120 * fy + (edge ? 30 : 0) + n), 0, 255),
                std::clamp(int(160 - 90 * fx * fy + 40 * std::cos(fy * 9 + seed) + n), 0, 255));
        }
    }
    return image;
}

// Seconds of MclConvert for `frames` DVD frames, each source request answered
// with the next picture of `pictures` (so every frame differs from the last,
// as in a transition); the sound track is silence.
double convertMilliseconds(const std::vector<MclImageHandle>& pictures, int frames,
                           const fs::path& out) {
    int answered = 0;
    auto h = MclCreate();
    MclAssignVideoSource(*h, [&](MclSource& src, int) {
        if (answered == frames) return MclSourceFinished(src);
        MclSourceSetImage(src, *pictures[size_t(answered++) % pictures.size()]);
    });
    MclAssignAudioSource(*h, [](MclSource& src, int) { MclSourceFinished(src); });
    MclAssignVideoFunc(*h, [](MclImage&, int64_t) {});
    MclAssignAudioFunc(*h, [](int, int, int) {});
    MclAssignProgress(*h, [](MclConverter&, int, int64_t, int64_t, int) {});
    MclAssignError(*h, [](int, int, int* action) { *action = 2; });
    MclAudioSetTruncateToVideo(*h, -1);
    MclSetFormatPreset(*h, 2, 0);
    MclVideoSetFrameRate(*h, 25);
    MclVideoSetKeepDuration(*h, 0);
    MclVideoSetFormat(*h, Width, Height, 24);
    MclVideoSetFileName(*h, utf8FromPath(out));
    MclAudioSetFileName(*h, utf8FromPath(out));
    const auto start = Clock::now();
    const int result = MclConvert(*h);
    const double elapsed = millisecondsSince(start);
    if (result != 0) {
        std::printf("the conversion failed: %s\n", MclGetErrorStr().c_str());
        return -1;
    }
    return elapsed;
}

// One frame's encode: the slope between a short and a long conversion, so that
// opening and closing the output count for nothing.
double encodeFrameMilliseconds(const std::vector<MclImageHandle>& pictures,
                               const fs::path& folder) {
    constexpr int shortRun = 25, longRun = 125;
    const double brief = convertMilliseconds(pictures, shortRun, folder / "short.mpg");
    const double lengthy = convertMilliseconds(pictures, longRun, folder / "long.mpg");
    if (brief < 0 || lengthy < 0) return -1;
    return (lengthy - brief) / (longRun - shortRun);
}

// The median time of composing one frame of the effect: within one
// transition, progress 25, 50 and 75 in turn, `Rounds` times.
double effectFrameMilliseconds(int style, const QImage& from, const QImage& to) {
    TTransitionView view;
    view.SetManual(true);
    view.SetStyle(style);
    view.SetDisplayAnimate(from);
    view.SetPicture(to);
    view.Start();
    std::vector<double> times;
    for (int round = 0; round < Rounds; ++round)
        for (int progress : {25, 50, 75}) {
            const auto start = Clock::now();
            view.SetProgress(progress);
            times.push_back(millisecondsSince(start));
        }
    view.Stop();
    return median(times);
}

int runEffectsBench(const std::vector<std::string>& args) {
    const fs::path folder =
        args.empty() ? fs::temp_directory_path() / "mtvmaker-bench" : fs::path(args[0]);
    fs::create_directories(folder);
    const QImage from = syntheticPhoto(1), to = syntheticPhoto(2);
    // The encoder's pictures: a fade from one photo to the other, so that
    // every frame differs from the last as in a transition.
    std::vector<MclImageHandle> pictures;
    for (int p = 0; p < 100; p += 4) {
        pictures.push_back(MclImgCreate());
        MclDIBToImg(*pictures.back(), renderTransitionFrame(from, to, 119, p));
    }

    // The machine's load drifts, so the yardstick is taken afresh in every
    // pass and each effect's ratio is its median over the passes.
    std::vector<double> encodes;
    std::vector<std::vector<double>> times(StyleCount + 1), ratios(StyleCount + 1);
    for (int pass = 0; pass < Passes; ++pass) {
        const double encode = encodeFrameMilliseconds(pictures, folder);
        if (encode <= 0) return 1;
        encodes.push_back(encode);
        for (int style = 1; style <= StyleCount; ++style) {
            const double ms = effectFrameMilliseconds(style, from, to);
            times[size_t(style)].push_back(ms);
            ratios[size_t(style)].push_back(ms / encode);
        }
    }
    std::printf(
        "one MPEG-2 (DVD) %dx%d frame encoded through the media layer: %.3f ms (median of %d "
        "passes)\n",
        Width, Height, median(encodes), Passes);

    struct Result {
        int style;
        double ms, ratio;
    };
    std::vector<Result> results;
    for (int style = 1; style <= StyleCount; ++style)
        results.push_back({style, median(times[size_t(style)]), median(ratios[size_t(style)])});
    auto print = [](const Result& r) {
        std::printf("%4d  %-56s %9.3f %7.3f\n", r.style, styleNameOf(r.style).data(), r.ms,
                    r.ratio);
    };
    std::printf("%4s  %-56s %9s %7s\n", "no.", "effect", "median ms", "ratio");
    for (const Result& r : results) print(r);
    std::sort(results.begin(), results.end(),
              [](const Result& a, const Result& b) { return a.ratio > b.ratio; });
    std::puts("slowest five:");
    for (size_t i = 0; i < 5; ++i) print(results[i]);
    std::printf("ratio %.3f\n", results.front().ratio);
    return 0;
}

const BenchRegistration registration{
    {"effects", "every transition effect at 720x576 against one MPEG-2 frame encode",
     runEffectsBench}};

}  // namespace
}  // namespace mtv::bench
