// Images in memory: copies, bitmaps, resampling and fitting.
#include "media/mcl.h"
#include "pictures.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace mtv {
namespace {

using test::halves;
using test::pixelNear;

// Builds an image object from a bitmap. A failed load is only a non-fatal expectation, so the
// handle is still returned and later checks in the test report the fault.
MclImageHandle imageOf(const QImage& picture) {
    auto img = MclImgCreate();
    EXPECT_TRUE(MclDIBToImg(*img, picture));
    return img;
}

TEST(ImageOps, CopyIsIndependentOfItsSource) {
    auto src = imageOf(halves(8, 4, Qt::red, Qt::blue));
    auto dst = MclImgCreate();
    ASSERT_TRUE(MclImgCopy(*dst, *src));
    QImage bitmap = MclImgToDIB(*dst);
    bitmap.fill(Qt::green);
    MclDIBToImg(*dst, bitmap);
    // Plain colours pass through exactly, so tolerance 0 works. The source still reads red after
    // the copy's pixels were replaced with green, which shows the two share no pixel buffer.
    EXPECT_TRUE(pixelNear(src->pixels, 0, 0, Qt::red, 0));
    EXPECT_TRUE(pixelNear(dst->pixels, 0, 0, Qt::green, 0));
    // Drawing on the bitmap taken from an image leaves the image as it was.
    QImage taken = MclImgToDIB(*src);
    // (7, 3) is the bottom-right pixel of the 8x4 picture. It lies in the blue half because 7 >= 8
    // / 2.
    taken.setPixelColor(7, 3, Qt::yellow);
    EXPECT_TRUE(pixelNear(src->pixels, 7, 3, Qt::blue, 0));
}

TEST(ImageOps, BitmapsOfAnyFormatBecomeRgb32) {
    QImage translucent(6, 6, QImage::Format_ARGB32);
    // Red with alpha 0. The check below wants white, not the hidden red, after conversion to
    // RGB32.
    translucent.fill(QColor(255, 0, 0, 0));
    auto img = imageOf(translucent);
    EXPECT_EQ(img->pixels.format(), QImage::Format_RGB32);
    EXPECT_TRUE(pixelNear(img->pixels, 3, 3, Qt::white, 0)) << "transparent shows as white";

    // A 5x7 grayscale image left unfilled; only its format and size are checked.
    auto grey = imageOf(QImage(5, 7, QImage::Format_Grayscale8));
    EXPECT_EQ(grey->pixels.format(), QImage::Format_RGB32);
    int info[8];
    ASSERT_TRUE(MclImgGetInfo(*grey, info));
    EXPECT_EQ(info[0], 5);
    EXPECT_EQ(info[1], 7);

    // A null bitmap is refused with MclErrorBadArgument. The checks after it then expect `img` to
    // report no info and zero `info[0]`.
    EXPECT_FALSE(MclDIBToImg(*img, QImage()));
    EXPECT_EQ(MclGetError(), MclErrorBadArgument);
    EXPECT_FALSE(MclImgGetInfo(*img, info));
    EXPECT_EQ(info[0], 0);
}

TEST(ImageOps, ResampleGivesExactlyTheAskedSize) {
    // The aspect is not kept: 300x100 (3:1) is stretched to 352x288. Column 10 stays in the left
    // half (below 176) and column 340 in the right half.
    auto img = imageOf(halves(300, 100, Qt::red, Qt::blue));
    ASSERT_TRUE(MclImgResample(*img, 352, 288));
    EXPECT_EQ(img->pixels.size(), QSize(352, 288));
    EXPECT_TRUE(pixelNear(img->pixels, 10, 144, Qt::red));
    EXPECT_TRUE(pixelNear(img->pixels, 340, 144, Qt::blue));

    // A width or height of zero or below is refused, whichever side is wrong.
    for (const QSize bad : {QSize(0, 10), QSize(10, -1)}) {
        EXPECT_FALSE(MclImgResample(*img, bad.width(), bad.height()));
        EXPECT_EQ(MclGetError(), MclErrorBadArgument);
    }
    // An image with no pixels can be neither resampled nor fitted.
    auto empty = MclImgCreate();
    EXPECT_FALSE(MclImgResample(*empty, 10, 10));
    EXPECT_FALSE(MclImgResampleToFit(*empty, 10, 10, -1, 0));
}

// The picture is fitted undistorted and centred; the bars take the fill colour.
TEST(ImageOps, ResampleToFitCentresThePictureInTheFillColour) {
    struct Case {
        QSize picture, box;
        QRect expectedPicture;
    };
    // The scale is the smaller ratio of box to picture. For 400x200 into 352x288 it is 0.88,
    // giving 352x176 with top (288-176)/2 = 56. For 100x400 into 720x576 it is 1.44, giving
    // 144x576 at x = 288. For 3000x2000 it is 0.24, giving 720x480 at top 48.
    const Case cases[] = {
        {{400, 200}, {352, 288}, {0, 56, 352, 176}},   // wide: bars above and below
        {{100, 400}, {720, 576}, {288, 0, 144, 576}},  // tall: bars left and right, enlarged
        {{720, 480}, {720, 576}, {0, 48, 720, 480}},   // already fitting: not resampled
        {{3000, 2000}, {720, 576}, {0, 48, 720, 480}},
    };
    // The same colour as the MclRGB(0, 155, 255) passed to the call.
    const QColor fill(0, 155, 255);
    for (const auto& c : cases) {
        // Each case has a different picture width, so the width names the failing case.
        SCOPED_TRACE(c.picture.width());
        QImage solid(c.picture, QImage::Format_RGB32);
        solid.fill(Qt::red);
        auto img = imageOf(solid);
        ASSERT_TRUE(
            MclImgResampleToFit(*img, c.box.width(), c.box.height(), -1, MclRGB(0, 155, 255)));
        ASSERT_EQ(img->pixels.size(), c.box);
        const QRect r = c.expectedPicture;
        EXPECT_TRUE(pixelNear(img->pixels, r.left(), r.top(), Qt::red, 0));
        EXPECT_TRUE(pixelNear(img->pixels, r.right(), r.bottom(), Qt::red, 0));
        // Just outside the picture: the fill, unless that is outside the frame too.
        const auto barOrEdge = [&](int x, int y) {
            return !img->pixels.valid(x, y) || pixelNear(img->pixels, x, y, fill, 0);
        };
        EXPECT_TRUE(barOrEdge(r.left(), r.top() - 1));
        EXPECT_TRUE(barOrEdge(r.left() - 1, r.top()));
        EXPECT_TRUE(barOrEdge(r.left(), r.bottom() + 1));
        EXPECT_TRUE(barOrEdge(r.right() + 1, r.top()));
    }
}

TEST(ImageOps, ShowInRectStretchesIntoTheRectangle) {
    auto img = imageOf(halves(10, 10, Qt::red, Qt::blue));
    QImage target(241, 201, QImage::Format_RGB32);
    target.fill(Qt::black);
    {
        // The painter lives in its own block so painting ends when it is destroyed, before the
        // target is read.
        QPainter painter(&target);
        MclImgShowInRect(*img, painter, 20, 10, 200, 100, 0);
    }
    // The 10x10 picture stretches over x 20..219 and y 10..109. The left half covers x 20..119.
    // Column 19 lies left of the rectangle and row 111 below it, so both keep the black
    // background.
    EXPECT_TRUE(pixelNear(target, 25, 60, Qt::red));
    EXPECT_TRUE(pixelNear(target, 215, 60, Qt::blue));
    EXPECT_TRUE(pixelNear(target, 19, 60, Qt::black, 0));
    EXPECT_TRUE(pixelNear(target, 120, 111, Qt::black, 0));
}

}  // namespace
}  // namespace mtv
