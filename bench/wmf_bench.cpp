// mtvmaker-bench wmf: the time one normal metafile takes to become a picture
// through the isolated helper program (a child process per picture) against
// libwmf drawing it in this process, for a small drawing and for clip art.
#include "bench/bench.h"
#include "media/wmf_drawing.h"
#include "media/wmf_picture.h"
#include "support/metafiles.h"

#include <QImage>
#include <chrono>
#include <cstdio>

namespace mtv::bench {
namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds per picture, the best of a few rounds of `count`.
template <typename Draw>
double millisecondsPerPicture(int count, Draw draw) {
    double best = 1e300;
    for (int round = 0; round < 3; ++round) {
        const auto start = Clock::now();
        for (int i = 0; i < count; ++i)
            if (draw().isNull()) return -1;
        best = std::min(
            best, std::chrono::duration<double, std::milli>(Clock::now() - start).count() / count);
    }
    return best;
}

QImage inProcess(const std::string& bytes) {
    const media::WmfDrawing drawing = media::drawWmfAsPng(bytes);
    return QImage::fromData(reinterpret_cast<const uchar*>(drawing.png.data()),
                            int(drawing.png.size()), "PNG");
}

QImage isolated(const std::string& bytes) {
    std::string why;
    QImage picture = media::renderWmf(bytes, why);
    if (picture.isNull()) std::fprintf(stderr, "not drawn: %s\n", why.c_str());
    return picture;
}

int runWmfBench(const std::vector<std::string>& args) {
    const int count = args.empty() ? 20 : std::max(1, std::atoi(args[0].c_str()));
    const std::pair<const char*, std::string> pictures[] = {
        {"small drawing (10 records)", test::redLeftHalfMetafile()},
        {"clip art (200 shapes, 804 records)", test::clipArtMetafile(200)},
    };
    double ratio = 0;
    for (const auto& [name, bytes] : pictures) {
        const double local = millisecondsPerPicture(count, [&] { return inProcess(bytes); });
        const double child = millisecondsPerPicture(count, [&] { return isolated(bytes); });
        if (local < 0 || child < 0) return 1;
        std::printf("%s: in-process %.2f ms, isolated %.2f ms per picture (+%.2f ms)\n", name,
                    local, child, child - local);
        ratio = child / local;
    }
    std::printf("ratio %.3f\n", ratio);
    return 0;
}

const BenchRegistration registration{
    {"wmf", "a normal metafile drawn through the helper program vs in-process [COUNT]",
     runWmfBench}};

}  // namespace
}  // namespace mtv::bench
