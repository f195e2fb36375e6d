// Regions: the span builder, its set operations, TComplexRegion, and the
// region rows whose shapes are easy to get wrong.
#include "base/app_random.h"
#include "effect_pictures.h"
#include "transitions/complex_region.h"
#include "transitions/region_builders.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace mtv::test {
namespace {

std::vector<Span> spansOf(const ScanRegion& region, int y) {
    const auto row = region.row(y);
    return {row.begin(), row.end()};
}

// Which pixels of a region-reveal frame show the incoming picture.
bool revealed(const QImage& frame, const QImage& incoming, int x, int y) {
    return frame.pixel(x, y) == incoming.pixel(x, y);
}

TEST(RegionBuilder, UnitesRectanglesIntoSortedSpansClippedToTheFrame) {
    RegionBuilder builder(20, 4);
    builder.addRect(5, 0, 9, 2);
    builder.addRect(9, 1, 12, 3);   // touches the first on row 1: one span there
    builder.addRect(-5, 0, 2, 1);   // clipped at the left
    builder.addRect(15, 0, 30, 1);  // clipped at the right
    builder.addRect(7, 3, 7, 4);    // empty
    builder.addRect(12, 3, 10, 4);  // inverted: covers nothing
    const ScanRegion region = builder.build();
    EXPECT_EQ(spansOf(region, 0), (std::vector<Span>{{0, 2}, {5, 9}, {15, 20}}));
    EXPECT_EQ(spansOf(region, 1), (std::vector<Span>{{5, 12}}));
    EXPECT_EQ(spansOf(region, 2), (std::vector<Span>{{9, 12}}));
    EXPECT_TRUE(spansOf(region, 3).empty());
}

// Tall narrow rectangles are united by a sweep down the frame; many pieces
// with a polygon among them are painted into a mask; both must give the
// rectangles' exact cover.
TEST(RegionBuilder, BothWaysOfUnitingRectanglesAgree) {
    AppRandom random(5);
    std::vector<QRect> strips{
        QRect(QPoint(50, 30), QPoint(60, 40))};  // (left, top), (right, bottom)
    for (int i = 0; i < 300; ++i) {
        const int x = random.below(130) - 10, y = random.below(90) - 10;
        strips.emplace_back(QPoint(x, y), QPoint(x + random.below(4), y + 10 + random.below(60)));
    }
    RegionBuilder swept(120, 80), painted(120, 80);
    for (const QRect& r : strips) {
        swept.addRect(r.left(), r.top(), r.right(), r.bottom());
        painted.addRect(r.left(), r.top(), r.right(), r.bottom());
    }
    // A polygon inside the first rectangle changes nothing but the way.
    painted.addPolygon(Points{{51, 31}, {55, 31}, {51, 35}});
    const ScanRegion a = swept.build(), b = painted.build();
    for (int y = 0; y < 80; ++y) {
        EXPECT_EQ(spansOf(a, y), spansOf(b, y)) << y;
        for (int x = 0; x < 120; ++x) {
            bool inside = false;
            for (const QRect& r : strips)
                inside =
                    inside || (x >= r.left() && x < r.right() && y >= r.top() && y < r.bottom());
            ASSERT_EQ(a.contains(x, y), inside) << x << "," << y;
        }
    }
}

TEST(RegionBuilder, FillsPolygonsByTheWindingRule) {
    // A pentagram drawn in one stroke: its centre is wound twice, so the
    // winding rule fills it (even-odd would leave it empty).
    const Points star{{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    RegionBuilder builder(100, 100);
    builder.addPolygon(star);
    const ScanRegion region = builder.build();
    EXPECT_TRUE(region.contains(50, 50));
    EXPECT_TRUE(region.contains(50, 10));
    EXPECT_FALSE(region.contains(5, 80));

    // A rectangle as a polygon covers exactly the rectangle's pixels.
    RegionBuilder square(10, 10);
    square.addPolygon(Points{{2, 3}, {7, 3}, {7, 8}, {2, 8}});
    RegionBuilder rect(10, 10);
    rect.addRect(2, 3, 7, 8);
    EXPECT_EQ(square.build().xored(rect.build()).area(), 0);

    // A polygon of two points is a line and covers nothing.
    RegionBuilder line(10, 10);
    line.addPolygon(Points{{0, 0}, {9, 9}});
    EXPECT_TRUE(line.build().isEmpty());
}

TEST(RegionBuilder, RoundsCornersWithinTheRectangle) {
    RegionBuilder builder(40, 20);
    builder.addRoundRect(0, 0, 40, 20, 100, 100);  // corners limited to the rectangle: an ellipse
    const ScanRegion ellipse = builder.build();
    EXPECT_TRUE(ellipse.contains(20, 10));
    EXPECT_TRUE(ellipse.contains(0, 10));
    EXPECT_TRUE(ellipse.contains(39, 10));
    EXPECT_FALSE(ellipse.contains(0, 0));
    EXPECT_FALSE(ellipse.contains(39, 19));
    for (int y = 0; y < 20; ++y) {
        const auto spans = spansOf(ellipse, y);
        ASSERT_EQ(spans.size(), 1u) << y;
        EXPECT_EQ(spans[0].x0, 40 - spans[0].x1) << "symmetric, row " << y;
        EXPECT_EQ(spans, spansOf(ellipse, 19 - y));
    }
    RegionBuilder square(40, 20);
    square.addRoundRect(5, 5, 15, 15, 0, 4);
    EXPECT_EQ(square.build().area(), 100) << "a zero corner is a plain rectangle";
}

TEST(ScanRegion, CombinesRowByRow) {
    RegionBuilder a(12, 2), b(12, 2);
    a.addRect(0, 0, 6, 1);
    a.addRect(8, 0, 10, 2);
    b.addRect(4, 0, 9, 1);
    b.addRect(0, 1, 12, 2);
    const ScanRegion ra = a.build(), rb = b.build();
    struct Case {
        ScanRegion result;
        std::vector<Span> row0, row1;
    };
    const Case cases[] = {
        {ra.united(rb), {{0, 10}}, {{0, 12}}},
        {ra.xored(rb), {{0, 4}, {6, 8}, {9, 10}}, {{0, 8}, {10, 12}}},
        {ra.intersected(rb), {{4, 6}, {8, 9}}, {{8, 10}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(spansOf(c.result, 0), c.row0);
        EXPECT_EQ(spansOf(c.result, 1), c.row1);
    }
}

TEST(ScanRegion, CopiesOnlyInsideItsSpans) {
    RegionBuilder builder(6, 3);
    builder.addRect(1, 1, 4, 2);
    const QImage incoming = patternPicture(6, 3, 2);
    QImage screen = patternPicture(6, 3, 1);
    const QImage before = screen.copy();
    builder.build().copyThrough(screen, incoming);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(screen.pixel(x, y),
                      (y == 1 && x >= 1 && x < 4 ? incoming : before).pixel(x, y))
                << x << "," << y;
}

TEST(TComplexRegion, UnitesEverythingAddedAndIsNoneWhenEmpty) {
    TComplexRegion region(50, 50);
    EXPECT_FALSE(region.CreateRegion().has_value());
    region.AddRect(10, 10, 10, 20);  // empty, still counts as added
    ASSERT_TRUE(region.CreateRegion().has_value());
    EXPECT_TRUE(region.CreateRegion()->isEmpty());
    EXPECT_EQ(region.capacity(), TComplexRegion::GrowBy);
    // Many overlapping squares: the union is their exact cover.
    for (int i = 0; i < 600; ++i) region.AddRect(i % 40, i % 37, i % 40 + 5, i % 37 + 5);
    EXPECT_EQ(region.capacity(), 2 * TComplexRegion::GrowBy);
    const ScanRegion united = *region.CreateRegion();
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) {
            bool inside = false;
            for (int i = 0; i < 600 && !inside; ++i)
                inside = x >= i % 40 && x < i % 40 + 5 && y >= i % 37 && y < i % 37 + 5;
            ASSERT_EQ(united.contains(x, y), inside) << x << "," << y;
        }
    EXPECT_EQ(region.bounds(), QRect(QPoint(0, 0), QPoint(44, 41)));  // left, top, right, bottom
    region.Reset();
    EXPECT_FALSE(region.CreateRegion().has_value());
}

// Row 60 ("Bars in from right"): in the first half every other bar comes in
// from the right; in the second half those are whole and the others follow.
TEST(RegionRows, BarsServeTheirTwoHalvesWithTheTwoSetsOfBars) {
    const int W = 100, H = 100, t = 3;  // t = Min(W, H) div 50 + 1
    const QImage outgoing = patternPicture(W, H, 1), incoming = patternPicture(W, H, 2);
    const QImage quarter = runEffect(60, outgoing, incoming, 25),
                 threeQuarters = runEffect(60, outgoing, incoming, 75);
    for (int y = 0; y < H; ++y) {
        const bool firstSet = (y / t) % 2 == 0;
        for (int x = 0; x < W; ++x) {
            ASSERT_EQ(revealed(quarter, incoming, x, y), firstSet && x >= 50)
                << "25%: " << x << "," << y;
            ASSERT_EQ(revealed(threeQuarters, incoming, x, y), firstSet || x >= 50)
                << "75%: " << x << "," << y;
        }
    }
}

// Row 99 reveals only where both of its bar regions overlap.
TEST(RegionRows, CrissCrossFromBottomLeftTopRightIntersectsItsBars) {
    const int W = 90, H = 60;
    const QImage outgoing = patternPicture(W, H, 1), incoming = patternPicture(W, H, 2);
    for (int progress : {20, 40, 70}) {
        const QImage one = runEffect(86, outgoing, incoming, progress);    // Bars(2X, 2Y; 1, 1)
        const QImage other = runEffect(89, outgoing, incoming, progress);  // Bars(2X, 2Y; 2, 2)
        const QImage both = runEffect(99, outgoing, incoming, progress);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                ASSERT_EQ(revealed(both, incoming, x, y),
                          revealed(one, incoming, x, y) && revealed(other, incoming, x, y))
                    << progress << ": " << x << "," << y;
    }
}

// Row 144 at 50 covers 49 x 3.6 = 176.4 degrees clockwise from 12 o'clock.
TEST(RegionRows, SweepCoversItsAngleFromTwelveOClock) {
    const int W = 201, H = 201, cx = 100, cy = 100;
    const QImage outgoing = patternPicture(W, H, 1), incoming = patternPicture(W, H, 2);
    auto at = [&](double degreesClockwise) {
        const double a = (degreesClockwise - 90) * std::numbers::pi / 180;
        return QPoint(cx + int(std::lround(80 * std::cos(a))),
                      cy + int(std::lround(80 * std::sin(a))));
    };
    struct Case {
        int style;
        double degrees;
        bool shown;
    };
    const Case cases[] = {
        {144, 5, true},    {144, 90, true},   {144, 174, true}, {144, 179, false},
        {144, 270, false}, {144, 355, false}, {145, 355, true}, {145, 270, true},
        {145, 186, true},  {145, 181, false}, {145, 90, false}, {145, 5, false},
    };
    for (const Case& c : cases) {
        const QImage frame = runEffect(c.style, outgoing, incoming, 50);
        const QPoint p = at(c.degrees);
        EXPECT_EQ(revealed(frame, incoming, p.x(), p.y()), c.shown)
            << "style " << c.style << " at " << c.degrees;
    }
    EXPECT_EQ(runEffect(144, outgoing, incoming, 1), outgoing) << "at 1 the pie is a line";
}

// Row 58 at 50 on 352 x 288: the curved front's tip reaches x = 352 on the
// middle row; its ends come back to x = 0 at the top and bottom edges.
TEST(RegionRows, CurvedRevealFromLeftHasItsTipAtTwiceX) {
    const int W = 352, H = 288;
    const QImage outgoing = patternPicture(W, H, 1), incoming = patternPicture(W, H, 2);
    const QImage frame = runEffect(58, outgoing, incoming, 50);
    EXPECT_TRUE(revealed(frame, incoming, 351, 144));
    EXPECT_TRUE(revealed(frame, incoming, 0, 0));
    EXPECT_FALSE(revealed(frame, incoming, 60, 0));
    EXPECT_FALSE(revealed(frame, incoming, 60, 287));
    int previousEdge = 0;
    for (int y = 0; y < H; ++y) {
        int edge = 0;
        while (edge < W && revealed(frame, incoming, edge, y)) ++edge;
        for (int x = edge; x < W; ++x)
            ASSERT_FALSE(revealed(frame, incoming, x, y)) << "one front per row";
        // The front bulges: it advances down to the middle row and recedes after.
        if (y > 0 && y < H / 2) {
            ASSERT_GE(edge, previousEdge) << y;
        } else if (y > H / 2) {
            ASSERT_LE(edge, previousEdge) << y;
        }
        previousEdge = edge;
    }
}

// The XOR rows: the whole frame XOR a shape reveals its outside; two shapes
// XORed reveal the ring between them.
TEST(RegionRows, XorRowsRevealTheOutsideOrTheRing) {
    const int W = 100, H = 100;
    const QImage outgoing = patternPicture(W, H, 1), incoming = patternPicture(W, H, 2);
    struct Case {
        int style, progress, x, y;
        bool shown;
    };
    const Case cases[] = {
        // 166 at 50: the frame XOR the diamond of radius 50 about the centre.
        {166, 50, 50, 50, false},
        {166, 50, 50, 5, false},
        {166, 50, 2, 2, true},
        {166, 50, 97, 97, true},
        // 167 at 50: the outer diamond (radius 75) XOR the inner one (radius 25).
        {167, 50, 50, 50, false},
        {167, 50, 50, 10, true},
        {167, 50, 30, 30, true},
        {167, 50, 2, 2, false},
        // 85 at 60: the frame XOR a shrinking ellipse-cornered rectangle.
        {85, 60, 50, 50, false},
        {85, 60, 0, 0, true},
        // 54 at 50: everything but the rectangle (25, 25)-(75, 75).
        {54, 50, 24, 50, true},
        {54, 50, 25, 50, false},
        {54, 50, 74, 74, false},
        {54, 50, 75, 74, true},
    };
    for (const Case& c : cases) {
        const QImage frame = runEffect(c.style, outgoing, incoming, c.progress);
        EXPECT_EQ(revealed(frame, incoming, c.x, c.y), c.shown)
            << "style " << c.style << " at " << c.x << "," << c.y;
    }
}

TEST(RegionRows, RotatingShapesTurnTheOtherWayWithTheDirectionBit) {
    const QImage outgoing = patternPicture(120, 80, 1), incoming = patternPicture(120, 80, 2);
    for (int style : {150, 151, 152}) {
        const QImage even = runEffect(style, outgoing, incoming, 20, 1000),
                     odd = runEffect(style, outgoing, incoming, 20, 1001);
        EXPECT_NE(even, odd) << "style " << style;
        EXPECT_EQ(even, runEffect(style, outgoing, incoming, 20, 2000))
            << "only the lowest bit counts";
        // Turning the other way mirrors the centred shapes top to bottom.
        if (style != 152) {
            EXPECT_EQ(pixelsFrom(even, incoming), pixelsFrom(odd, incoming));
        }
    }
}

TEST(RegionRows, RandomSquaresAreWholeGridSquares) {
    const int W = 100, H = 60, c = 4;  // 2 * (Min(W, H) div 50) + 2
    const QImage outgoing = patternPicture(W, H, 1), incoming = patternPicture(W, H, 2);
    const QImage frame = runEffect(128, outgoing, incoming, 50);
    int shown = 0;
    for (int gy = 0; gy < H; gy += c)
        for (int gx = 0; gx < W; gx += c) {
            const bool square = revealed(frame, incoming, gx, gy);
            shown += square;
            for (int y = gy; y < gy + c; ++y)
                for (int x = gx; x < gx + c; ++x)
                    ASSERT_EQ(revealed(frame, incoming, x, y), square);
        }
    EXPECT_GT(shown, 375 / 4);
    EXPECT_LT(shown, 375 * 3 / 4);
}

}  // namespace
}  // namespace mtv::test
