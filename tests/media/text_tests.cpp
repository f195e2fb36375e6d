// Text objects: size by the point rule, placement, outline, shadow, and
// Chinese glyphs in the program's default faces.
#include "base/fonts.h"
#include "media/mcl.h"

#include <QColor>
#include <gtest/gtest.h>
#include <set>

namespace mtv {
namespace {

struct Drawn {
    QImage image;
    QRect changed;  // the box of pixels that differ from the black background
};

MclTextHandle textObject(const char* face, int points, int bold = 1, int smooth = 1) {
    auto text = MclTextCreate();
    MclTextSetFont(*text, face, points, bold, smooth);
    MclTextSetColor(*text, MclRGB(255, 0, 0), MclRGB(255, 255, 255), 0x808080, -1);
    MclTextShadow(*text, 0, 0, 0);
    return text;
}

Drawn draw(const MclText& text, const std::string& string, QPoint at = {40, 30},
           QSize size = {400, 160}) {
    auto img = MclImgCreate();
    QImage black(size, QImage::Format_RGB32);
    black.fill(Qt::black);
    MclDIBToImg(*img, black);
    EXPECT_TRUE(MclImgText(*img, text, at.x(), at.y(), string));
    Drawn d{img->pixels, {}};
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            if (d.image.pixel(x, y) != 0xFF000000u) d.changed |= QRect(x, y, 1, 1);
    return d;
}

int countPixels(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
    return n;
}

TEST(Text, ExtentsFollowThePointSize) {
    int w12 = 0, h12 = 0, w24 = 0, h24 = 0;
    MclTextGetExtents(*textObject("Arial", 12), "Lyric 中国", w12, h12);
    MclTextGetExtents(*textObject("Arial", 24), "Lyric 中国", w24, h24);
    EXPECT_GE(h12, pixelSizeForPoints(12));
    EXPECT_LT(h12, 2 * pixelSizeForPoints(12));
    EXPECT_NEAR(double(w24) / w12, 2.0, 0.25);
    EXPECT_NEAR(double(h24) / h12, 2.0, 0.25);

    // The height is the face's own, whatever glyphs come from the fallback
    // face; an empty text has no width.
    for (const char* string : {"", "Lyric", "中国", "L中国"}) {
        int w = -1, h = -1;
        MclTextGetExtents(*textObject("Arial", 12), string, w, h);
        EXPECT_EQ(h, h12) << string;
        EXPECT_EQ(w == 0, *string == 0) << string;
    }
}

// Chinese glyphs borrowed from the fallback face do not make a Latin face's
// line taller: the title card is laid out from the height of "L中国".
TEST(Text, HeightIsThatOfTheObjectsOwnFont) {
    int wMixed = 0, hMixed = 0, wLatin = 0, hLatin = 0;
    MclTextGetExtents(*textObject("Arial", 28), "L中国", wMixed, hMixed);
    MclTextGetExtents(*textObject("Arial", 28), "Love", wLatin, hLatin);
    EXPECT_EQ(hMixed, hLatin);
    EXPECT_LT(hMixed, 49);
}

// The text's box starts at (x, y) and the drawing stays inside it when there
// is no shadow; the fill is red, the outline white.
TEST(Text, DrawsFillAndOutlineInsideItsBoxAtTheTopLeftCorner) {
    const auto text = textObject("Arial", 28);
    int w = 0, h = 0;
    MclTextGetExtents(*text, "Hello", w, h);
    const Drawn d = draw(*text, "Hello", {40, 30});
    ASSERT_FALSE(d.changed.isEmpty());
    EXPECT_TRUE(QRect(40 - 1, 30 - 1, w + 2, h + 2).contains(d.changed))
        << d.changed.x() << "," << d.changed.y();
    EXPECT_LE(d.changed.left(), 40 + 4);
    EXPECT_GT(countPixels(d.image, qRgb(255, 0, 0)), 50);
    EXPECT_GT(countPixels(d.image, qRgb(255, 255, 255)), 50);
}

TEST(Text, ShadowFallsSoftlyBelowAndRight) {
    auto text = textObject("Arial", 28);
    const Drawn plain = draw(*text, "Hello");
    MclTextShadow(*text, 2, 2, 2);
    const Drawn shadowed = draw(*text, "Hello");
    // The blur spreads a little to every side, the offset pushes it further
    // right and down.
    const int spreadLeft = plain.changed.left() - shadowed.changed.left();
    const int spreadRight = shadowed.changed.right() - plain.changed.right();
    const int spreadUp = plain.changed.top() - shadowed.changed.top();
    const int spreadDown = shadowed.changed.bottom() - plain.changed.bottom();
    EXPECT_GE(spreadLeft, 0);
    EXPECT_GE(spreadUp, 0);
    EXPECT_GE(spreadRight, spreadLeft + 3);
    EXPECT_GE(spreadDown, spreadUp + 3);
    // Soft: several shades of grey, not one.
    std::set<QRgb> greys;
    for (int y = plain.changed.bottom() + 1; y <= shadowed.changed.bottom(); ++y)
        for (int x = shadowed.changed.left(); x <= shadowed.changed.right(); ++x) {
            const QRgb p = shadowed.image.pixel(x, y);
            if (p != 0xFF000000u) {
                EXPECT_EQ(qRed(p), qGreen(p));
                EXPECT_EQ(qGreen(p), qBlue(p));
                greys.insert(p);
            }
        }
    EXPECT_GE(greys.size(), 3u);
}

TEST(Text, FontFlagsAndBackground) {
    const Drawn regular = draw(*textObject("Arial", 28, 0, 1), "Hello");
    const Drawn bold = draw(*textObject("Arial", 28, 1, 1), "Hello");
    EXPECT_GT(countPixels(bold.image, qRgb(255, 0, 0)),
              countPixels(regular.image, qRgb(255, 0, 0)));

    // Hard edges: only the three plain colours appear.
    const Drawn hard = draw(*textObject("Arial", 28, 1, 0), "Hello");
    std::set<QRgb> colours;
    for (int y = 0; y < hard.image.height(); ++y)
        for (int x = 0; x < hard.image.width(); ++x) colours.insert(hard.image.pixel(x, y));
    EXPECT_EQ(colours, (std::set<QRgb>{qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(255, 255, 255)}));

    auto boxed = textObject("Arial", 20);
    MclTextSetColor(*boxed, MclRGB(255, 0, 0), MclRGB(255, 255, 255), 0x808080, MclRGB(0, 0, 255));
    int w = 0, h = 0;
    MclTextGetExtents(*boxed, "Hi", w, h);
    const Drawn withBox = draw(*boxed, "Hi", {10, 10});
    EXPECT_EQ(withBox.image.pixel(10, 10), qRgb(0, 0, 255));
    EXPECT_EQ(withBox.image.pixel(10 + w - 1, 10 + h - 1), qRgb(0, 0, 255));
    EXPECT_EQ(withBox.image.pixel(10 + w, 10 + h), qRgb(0, 0, 0));
}

// Chinese lines in the program's default faces come out as distinct real
// glyphs, never as the same empty box.
TEST(Text, ChineseRendersAsRealGlyphsInTheDefaultFaces) {
    for (const char* face : {"Arial", "楷体_GB2312", "宋体"}) {
        SCOPED_TRACE(face);
        const auto text = textObject(face, 28);
        const Drawn a = draw(*text, "中"), b = draw(*text, "国"), c = draw(*text, "田");
        for (const Drawn* d : {&a, &b, &c}) {
            EXPECT_GT(d->changed.width(), pixelSizeForPoints(28) / 2);
            EXPECT_GT(countPixels(d->image, qRgb(255, 0, 0)), 40);
        }
        EXPECT_NE(a.image, b.image);
        EXPECT_NE(b.image, c.image);
        EXPECT_NE(a.image, c.image);
    }
}

TEST(Text, DrawingPastTheEdgesIsClippedAndAnEmptyImageRefused) {
    auto text = textObject("Arial", 28);
    MclTextShadow(*text, 2, 2, 2);
    const Drawn left = draw(*text, "Hello", {-30, -10}, {60, 40});
    EXPECT_FALSE(left.changed.isEmpty());
    const Drawn right = draw(*text, "Hello", {50, 30}, {60, 40});
    EXPECT_FALSE(right.changed.isEmpty());
    draw(*text, "Hello", {500, 500}, {60, 40});

    auto empty = MclImgCreate();
    EXPECT_FALSE(MclImgText(*empty, *text, 0, 0, "x"));
    EXPECT_EQ(MclGetError(), MclErrorBadArgument);
}

}  // namespace
}  // namespace mtv
