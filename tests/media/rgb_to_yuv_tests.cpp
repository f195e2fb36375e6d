// The frame colour conversion: the studio-range BT.601 values of plain
// colours, and agreement with FFmpeg's own converter on a busy picture.
#include "media/rgb_to_yuv.h"

extern "C" {
#include <libswscale/swscale.h>
}

#include <QImage>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace mtv {
namespace {

// Y has one byte per pixel. U and V have one per 2x2 block, rounded up, so 33x17 gives 17 x 9 =
// 153 bytes each.
struct Planes {
    int width, height;
    std::vector<uint8_t> y, u, v;
    Planes(int w, int h)
        : width(w),
          height(h),
          y(size_t(w * h)),
          u(size_t((w + 1) / 2 * ((h + 1) / 2))),
          v(u.size()) {}
    // Views into this object's vectors: they point at them and become dangling if the Planes is
    // destroyed or its vectors resized. The chroma stride is the rounded-up half width.
    media::YuvPlanes out() {
        return {y.data(), width, u.data(), (width + 1) / 2, v.data(), (width + 1) / 2};
    }
};

Planes converted(const QImage& picture) {
    Planes p(picture.width(), picture.height());
    // The stride is bytesPerLine, not 4 x width, since Qt may pad rows.
    media::rgb32ToYuv420(picture.constBits(), int(picture.bytesPerLine()), picture.width(),
                         picture.height(), p.out());
    return p;
}

TEST(RgbToYuv, PlainColoursGiveTheStudioRangeValues) {
    struct Case {
        QRgb rgb;
        int y, u, v;
    };
    // Studio range maps black to 16 and white to 235, and greys keep chroma at the neutral 128.
    const Case cases[] = {
        {qRgb(0, 0, 0), 16, 128, 128},   {qRgb(255, 255, 255), 235, 128, 128},
        {qRgb(255, 0, 0), 82, 90, 240},  {qRgb(0, 255, 0), 144, 54, 34},
        {qRgb(0, 0, 255), 41, 240, 110}, {qRgb(128, 128, 128), 126, 128, 128},
    };
    // Odd sizes test the rounded-up chroma planes, and 1x1 gives one sample per plane.
    for (const QSize size : {QSize(64, 32), QSize(33, 17), QSize(1, 1)}) {  // odd sizes too
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(size.width()) + " " + std::to_string(c.rgb));
            QImage picture(size, QImage::Format_RGB32);
            picture.fill(c.rgb);
            const Planes p = converted(picture);
            // A gap of one allows rounding.
            for (uint8_t y : p.y) ASSERT_NEAR(y, c.y, 1);
            for (uint8_t u : p.u) ASSERT_NEAR(u, c.u, 1);
            for (uint8_t v : p.v) ASSERT_NEAR(v, c.v, 1);
        }
    }
}

TEST(RgbToYuv, AgreesWithFfmpegOnABusyPicture) {
    const int w = 720, h = 576;
    QImage picture(w, h, QImage::Format_RGB32);
    uint32_t seed = 99;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // seed >> 30 keeps the top two bits, so the noise n is 0..3. 128 ± 100 + 3 stays
            // within 0..255.
            seed = seed * 1664525u + 1013904223u;
            // Smooth fields with a little noise, as a photo has. (The two
            // converters site chroma a little differently, which only sharp
            // edges would show.)
            const int n = int(seed >> 30);
            picture.setPixel(x, y,
                             qRgb(int(128 + 100 * std::sin(x / 40.0)) + n,
                                  int(128 + 100 * std::cos(y / 30.0)) + n,
                                  int(128 + 100 * std::sin((x + y) / 50.0)) + n));
        }
    Planes ours = converted(picture);
    Planes theirs(w, h);
    // RGB32 pixels are 0xAARRGGBB words, so on a little-endian machine their bytes run B, G, R, A,
    // which matches BGRA.
    SwsContext* sws = sws_getContext(w, h, AV_PIX_FMT_BGRA, w, h, AV_PIX_FMT_YUV420P,
                                     SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    ASSERT_TRUE(sws);
    const uint8_t* in[4] = {picture.constBits()};
    const int inStride[4] = {int(picture.bytesPerLine())};
    uint8_t* out[4] = {theirs.y.data(), theirs.u.data(), theirs.v.data()};
    // w = 720 is even, so w / 2 equals the (w + 1) / 2 stride of `Planes`.
    const int outStride[4] = {w, w / 2, w / 2};
    sws_scale(sws, in, inStride, 0, h, out, outStride);
    sws_freeContext(sws);
    const auto largestGap = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int gap = 0;
        for (size_t i = 0; i < a.size(); ++i) gap = std::max(gap, std::abs(int(a[i]) - int(b[i])));
        return gap;
    };
    EXPECT_LE(largestGap(ours.y, theirs.y), 1);
    // Chroma may differ by up to 3, luma only by 1.
    EXPECT_LE(largestGap(ours.u, theirs.u), 3);
    EXPECT_LE(largestGap(ours.v, theirs.v), 3);
}

// A frame converted from the last one's planes, its changed rows only, must
// equal its own full conversion, wherever the change lies.
TEST(RgbToYuv, ConvertingTheChangesGivesTheFullConversion) {
    struct Case {
        const char* name;
        QSize size;
        QRect changed;  // empty: nothing changed
    };
    const Case cases[] = {
        {"nothing", QSize(64, 32), QRect()},
        {"one row in the middle", QSize(64, 32), QRect(0, 13, 64, 1)},
        {"a strip at the bottom", QSize(64, 32), QRect(10, 24, 30, 8)},
        {"the odd last row", QSize(33, 17), QRect(0, 16, 33, 1)},
        {"everything", QSize(33, 17), QRect(0, 0, 33, 17)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage before(c.size, QImage::Format_RGB32);
        for (int y = 0; y < c.size.height(); ++y)
            for (int x = 0; x < c.size.width(); ++x)
                before.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x * y) % 256));
        // copy() makes a deep copy, so the changes below leave `before` as it was.
        QImage after = before.copy();
        // For an empty QRect, top is 0 and bottom is -1, so this loop does nothing.
        for (int y = c.changed.top(); y <= c.changed.bottom(); ++y)
            for (int x = c.changed.left(); x <= c.changed.right(); ++x)
                after.setPixel(x, y, qRgb(255 - x % 256, 40, y % 256));
        // The starting planes are `before` fully converted. rgb32ToYuv420Changes gets both
        // pictures with one shared stride and must rewrite exactly what changed.
        Planes incremental = converted(before);
        media::rgb32ToYuv420Changes(after.constBits(), before.constBits(),
                                    int(after.bytesPerLine()), after.width(), after.height(),
                                    incremental.out());
        const Planes full = converted(after);
        EXPECT_EQ(incremental.y, full.y);
        EXPECT_EQ(incremental.u, full.u);
        EXPECT_EQ(incremental.v, full.v);
    }
}

}  // namespace
}  // namespace mtv
