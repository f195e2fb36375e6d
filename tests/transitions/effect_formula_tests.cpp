// Exact checks of the effect formulas that are easy to get wrong.
#include "base/app_random.h"
#include "base/numbers.h"
#include "effect_pictures.h"
#include "transitions/pixel_blit.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace mtv::test {
namespace {

// Reads the source column encoded in each pixel of row y, from left to right.
std::vector<int> columnsOfRow(const QImage& image, int y) {
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x) columns.push_back(columnOf(image.pixel(x, y)));
    return columns;
}

// A negative width or height mirrors the copy: the rectangle runs from the given column or row
// toward lower ones.
TEST(Stretch, MirrorsFromTheGivenColumnOrRowOnwards) {
    const QImage source = coordinatePicture(5, 4);
    QImage target = solidPicture(8, 6, 0xFF000000u);
    // Destination x = 6 with width -5 covers columns 6 down to 2: column 6 gets source column 0
    // and column 2 gets source column 4.
    stretchBlock(target, {6, 0, -5, 1}, source, {0, 0, 5, 1});
    EXPECT_EQ(columnsOfRow(target, 0), (std::vector<int>{0, 0, 4, 3, 2, 1, 0, 0}));
    // Black pixels also read as column 0, so the untouched ones are checked by their colour.
    EXPECT_EQ(target.pixel(1, 0), 0xFF000000u) << "left of the mirrored rectangle stays";
    EXPECT_EQ(target.pixel(7, 0), 0xFF000000u) << "right of it stays";

    QImage upright = solidPicture(2, 6, 0xFF000000u);
    // Rows 3 down to 0 get rows 0 to 3 of source column 2; row 4 lies outside and stays black.
    stretchBlock(upright, {0, 3, 1, -4}, source, {2, 0, 1, 4});
    for (int y = 0; y < 4; ++y) EXPECT_EQ(rowOf(upright.pixel(0, 3 - y)), y) << "row " << 3 - y;
    EXPECT_EQ(upright.pixel(0, 4), 0xFF000000u);
}

TEST(Stretch, ClipsToTheDestinationAndPicksNearestPixels) {
    const QImage source = coordinatePicture(4, 1);
    QImage target = solidPicture(6, 1, 0xFF000000u);
    // 4 columns onto 8, of which the first 2 lie left of the picture.
    stretchBlock(target, {-2, 0, 8, 1}, source, {0, 0, 4, 1});
    EXPECT_EQ(columnsOfRow(target, 0), (std::vector<int>{1, 1, 2, 2, 3, 3}));
    // Mirrored and partly beyond the right edge.
    stretchBlock(target, {7, 0, -4, 1}, source, {0, 0, 4, 1});
    EXPECT_EQ(columnsOfRow(target, 0), (std::vector<int>{1, 1, 2, 2, 3, 2}));
}

TEST(CopyFamily, ExpandFromRightSqueezesTheWholePictureIntoTheRightHalf) {
    // The picture is 352 wide, so at 50 the split falls at column 176.
    const QImage outgoing = patternPicture(352, 288, 1), incoming = coordinatePicture(352, 288);
    const QImage frame = runEffect(1, outgoing, incoming, 50);
    for (int y : {0, 143, 287}) {
        for (int x = 0; x < 176; ++x) ASSERT_EQ(frame.pixel(x, y), outgoing.pixel(x, y));
        // Every other column of the incoming picture, first to last, in order.
        for (int k = 0; k < 176; ++k) ASSERT_EQ(columnOf(frame.pixel(176 + k, y)), 2 * k + 1);
        // rowOf is expected to give the row modulo 256, for example 31 for row 287.
        EXPECT_EQ(rowOf(frame.pixel(200, y)), y & 0xFF);
    }
}

// The build-ups copy what has passed in place and smear the next tenth (at
// most) of the incoming picture across the rest, columns kept in order.
TEST(CopyFamily, BuildUpSmearsTheNextTenth) {
    const int W = 200, H = 10;
    const QImage outgoing = solidPicture(W, H, 0xFF000000u), incoming = coordinatePicture(W, H);
    for (int progress : {30, 95}) {
        // At 30, X = 60 and s = min(140, 20) = 20, so the smear covers columns 60 to 79. At 95, X
        // = 190 and s = 10, so it ends at 199.
        const int X = W * progress / 100;
        const std::vector<int> row = columnsOfRow(runEffect(16, outgoing, incoming, progress), 5);
        for (int x = 0; x < X; ++x) ASSERT_EQ(row[x], x);
        const int s = std::min(W - X, W / 10);
        EXPECT_EQ(row[X], X);
        EXPECT_EQ(row[W - 1], X + s - 1);
        // Neighbouring columns either repeat or advance by one: the smear stretches columns but
        // never reorders or skips them.
        for (int x = X + 1; x < W; ++x)
            ASSERT_TRUE(row[x] == row[x - 1] || row[x] == row[x - 1] + 1) << x;

        const std::vector<int> mirrored =
            columnsOfRow(runEffect(17, outgoing, incoming, progress), 5);
        // For style 17 the passed part lies on the right. At 30, q = 140 and from = 120; at 95, q
        // = 10 and from = max(-10, 0) = 0.
        const int q = W - X, from = std::max(q - W / 10, 0);
        for (int x = q; x < W; ++x) ASSERT_EQ(mirrored[x], x);
        EXPECT_EQ(mirrored[0], from);
        EXPECT_EQ(mirrored[q - 1], q - 1);
        for (int x = 1; x < q; ++x)
            ASSERT_TRUE(mirrored[x] == mirrored[x - 1] || mirrored[x] == mirrored[x - 1] + 1) << x;
    }
}

// On a grey picture the roll shows its shading directly: 128 + offset.
TEST(UnrollFamily, ShadesTheRollAcrossItsColumnsAndRows) {
    const QImage grey = solidPicture(200, 200, 0xFF808080u),
                 black = solidPicture(200, 200, 0xFF000000u);
    // Row 14 at 30: X = 60, r = 20, n = 10, e = 6, rising to the column n.
    const QImage left = runEffect(14, black, grey, 30);
    // Grey 128 plus -64 + 6i rises to 124 at i = n = 10, then 128 plus -64 + 6(20 - i) falls back
    // to 70.
    const int expectedColumns[20] = {64,  70,  76,  82,  88,  94, 100, 106, 112, 118,
                                     124, 118, 112, 106, 100, 94, 88,  82,  76,  70};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(qBlue(left.pixel(60 + i, 100)), expectedColumns[i]) << "column " << 60 + i;
    EXPECT_EQ(qBlue(left.pixel(59, 100)), 128) << "the unrolled part is plain";
    EXPECT_EQ(qBlue(left.pixel(80, 100)), 0) << "beyond the roll the outgoing picture stays";

    // Row 31 at 30: the roll's rows 60 ... 79, the profile taken from the last
    // row upwards and peaking at row c - 1 = 9 from it.
    const QImage top = runEffect(31, black, grey, 30);
    // For example, t = 0 is row 79 at 64 and t = 9 is row 70 at 118.
    for (int t = 0; t < 20; ++t) {
        const int offset = t <= 9 ? -64 + 6 * t : -64 + (18 - t) * 6;
        EXPECT_EQ(qRed(top.pixel(100, 79 - t)), 128 + offset) << "row " << 79 - t;
    }
}

TEST(UnrollFamily, MirrorsTheStripBeyondTheRollOntoIt) {
    // Green minus blue names the column (mod 100); the shading moves both alike.
    QImage incoming(200, 20, QImage::Format_RGB32);
    // Columns 0 and 100 look alike, so source columns are read modulo 100.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 200; ++x) incoming.setPixel(x, y, qRgb(100, 100 + x % 100, 100));
    const QImage outgoing = solidPicture(200, 20, 0xFF000000u);
    auto sourceColumn = [](QRgb p) { return qGreen(p) - qBlue(p); };
    // Row 14 at 30: X = 60, r = 20; the roll 60 ... 79 shows 99 down to 80.
    const QImage left = runEffect(14, outgoing, incoming, 30);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(sourceColumn(left.pixel(60 + i, 3)), 99 - i) << "column " << 60 + i;
    // Row 15 at 30: q = 140, r = 20; the roll 139 down to 120 shows 99 up to 118.
    const QImage right = runEffect(15, outgoing, incoming, 30);
    // Column 138 shows source column 100, which reads as 0; that is why the expected value wraps.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(sourceColumn(right.pixel(139 - i, 3)), 99 + i - (99 + i >= 100 ? 100 : 0));
    EXPECT_EQ(right.pixel(140, 3), incoming.pixel(140, 3)) << "the unrolled part is plain";
    // Left of the roll, the outgoing picture stays.
    EXPECT_EQ(right.pixel(119, 3), outgoing.pixel(119, 3));
}

// An independent reading of the pivot formula, pixel by pixel with exact
// floor divisions, to compare the engine's incremental one against.
QImage referencePivot(const QImage& outgoing, const QImage& incoming, int progress, int px, int py,
                      double theta) {
    // Pixels whose source falls outside the picture keep the outgoing one.
    QImage frame = outgoing.copy();
    const int W = outgoing.width(), H = outgoing.height();
    // The sine and cosine of -theta in 16.16 fixed point, truncated toward zero.
    const int64_t s = int64_t(std::trunc(std::sin(-theta) * 65536)),
                  c = int64_t(std::trunc(std::cos(-theta) * 65536));
    auto floorDiv = [](int64_t a) { return int64_t(std::floor(double(a) / 65536.0)); };
    for (int row = 0; row < H; ++row)
        for (int dx = 0; dx < W; ++dx) {
            // Rows count from the bottom, so dy = 0 is the last image row.
            const int dy = H - 1 - row;
            const int64_t u = dx + 1 - px, v = dy + 1 - py;
            // The offsets from the pivot, shifted by one, are turned and then brought back to
            // whole pixels. Flooring rounds negative products down, where truncating would round
            // them toward zero.
            const int64_t sx = px + floorDiv(u * c - v * s), sy = py + floorDiv(u * s + v * c);
            if (sx >= 0 && sx < W && sy >= 0 && sy < H)
                frame.setPixel(dx, row, incoming.pixel(int(sx), H - 1 - int(sy)));
        }
    (void)progress;
    return frame;
}

TEST(PixelFamily, PivotsTurnAboutTheirCornersInSixteenSixteenFixedPoint) {
    const int W = 90, H = 70;
    const QImage outgoing = patternPicture(W, H, 1), incoming = patternPicture(W, H, 2);
    constexpr double pi = std::numbers::pi;
    struct Case {
        int style, px, py, sign;
    };
    // Each pivot lies one pixel outside a corner, and the sign sets the direction of turning.
    for (const Case& c :
         {Case{120, -1, -1, 1}, Case{121, -1, H, -1}, Case{122, W, -1, -1}, Case{123, W, H, 1}}) {
        for (int progress : {1, 10, 25, 33, 50, 66, 75, 90, 99}) {
            // Steps of pi/200 per unit of remaining progress: 50 gives pi/4, 99 gives pi/200, and
            // 0 would give a quarter turn.
            const double theta = c.sign * (100 - progress) * pi / 200;
            const QImage frame = runEffect(c.style, outgoing, incoming, progress);
            EXPECT_EQ(frame, referencePivot(outgoing, incoming, progress, c.px, c.py, theta))
                << "style " << c.style << " progress " << progress;
            if (progress == 50) {
                // At an eighth of a turn, more than an eighth of the pixels still show the
                // outgoing picture, but not all of them.
                const int kept = pixelsFrom(frame, outgoing);
                EXPECT_GT(kept, W * H / 8) << "the turned picture leaves part of the outgoing one";
                EXPECT_LT(kept, W * H) << "and covers part of it";
            }
        }
    }
    // At 99 the picture has nearly arrived: the pivot's own corner shows the
    // incoming picture one pixel in from it.
    const QImage nearlyThere = runEffect(120, outgoing, incoming, 99);
    EXPECT_EQ(nearlyThere.pixel(0, H - 1), incoming.pixel(1, H - 1));
}

TEST(PixelFamily, FadeRoundsEveryChannelTowardMinusInfinity) {
    struct Case {
        QRgb screen, incoming;
        int progress;
        QRgb expected;
    };
    const Case cases[] = {
        // alpha = MulDiv(256, 50, 100) = 128: 200 + floor(-190 * 128 / 256) = 105.
        {qRgb(200, 10, 0), qRgb(10, 201, 255), 50, qRgb(105, 105, 127)},
        // alpha = MulDiv(256, 1, 100) = 3: 255 + floor(-765 / 256) = 252; 0 + floor(765 / 256) = 2.
        {qRgb(255, 0, 100), qRgb(0, 255, 100), 1, qRgb(252, 2, 100)},
        // alpha = 253 at 99: 0 + floor(255 * 253 / 256) = 252; 255 + floor(-252.01) = 2.
        {qRgb(0, 255, 7), qRgb(255, 0, 7), 99, qRgb(252, 2, 7)},
    };
    for (const Case& c : cases) {
        // Solid 3 x 2 pictures, so any one pixel stands for all; (2, 1) is the last.
        const QImage frame = runEffect(119, solidPicture(3, 2, c.screen),
                                       solidPicture(3, 2, c.incoming), c.progress);
        EXPECT_EQ(frame.pixel(2, 1), c.expected) << "progress " << c.progress;
    }
}

TEST(PixelFamily, ChannelMixTakesTheChannelsInOneOrderPerTransition) {
    const QImage black = solidPicture(8, 8, qRgb(0, 0, 0)),
                 white = solidPicture(8, 8, qRgb(255, 255, 255));
    for (uint32_t seed : {1u, 2u, 3u, 1000u, 77777u}) {
        // The channels are listed as blue, green, red; the seed fixes their order for the whole
        // transition.
        auto channels = [&](int progress) {
            const QRgb p = runEffect(172, black, white, progress, seed).pixel(4, 4);
            return std::vector<int>{qBlue(p), qGreen(p), qRed(p)};
        };
        // 33: the first channel arrives whole; 66: the second; before that
        // the next one is on its way.
        const std::vector<int> first = channels(33), second = channels(66), early = channels(20),
                               late = channels(80);
        int c1 = -1, c2 = -1;
        for (int c = 0; c < 3; ++c) {
            if (first[c] == 255) c1 = c;
            // c2 is the channel that is full at 66 but was still empty at 33.
            if (second[c] == 255 && first[c] == 0) c2 = c;
        }
        ASSERT_GE(c1, 0);
        ASSERT_GE(c2, 0);
        // The three indexes always sum to 0 + 1 + 2 = 3.
        const int c3 = 3 - c1 - c2;
        // At 20 the first channel is 20/33 of the way: mulDiv(256, 20, 33) = 155, and 155 * 255 >>
        // 8 = 154.
        EXPECT_EQ(early[c1], mulDiv(256, 20, 33) * 255 >> 8);
        EXPECT_EQ(early[c2], 0);
        EXPECT_EQ(late[c1], 255);
        EXPECT_EQ(late[c2], 255);
        // At 80 the third channel has covered 14 of its 33 steps, scaled the same way.
        EXPECT_EQ(late[c3], mulDiv(256, 14, 33) * 255 >> 8);
        // When the second channel has just arrived at 66, the third has not started.
        EXPECT_EQ(second[c3], 0);
    }
}

TEST(PixelFamily, PixelateMagnifiesMostAtTheMiddleAndMixesAroundIt) {
    const int W = 120, H = 90;
    const QImage outgoing = patternPicture(W, H, 1), incoming = patternPicture(W, H, 2);
    const std::set<QRgb> outgoingColours = coloursOf(outgoing),
                         incomingColours = coloursOf(incoming);
    // The number of distinct colours drops as the blocks grow.
    auto distinct = [](const QImage& frame) { return coloursOf(frame).size(); };
    const QImage early = runEffect(168, outgoing, incoming, 20),
                 middle = runEffect(168, outgoing, incoming, 50);
    const QImage late = runEffect(168, outgoing, incoming, 80),
                 end = runEffect(168, outgoing, incoming, 99);
    for (QRgb c : coloursOf(early))
        ASSERT_TRUE(outgoingColours.count(c)) << "before 41 only the outgoing picture";
    for (QRgb c : coloursOf(late))
        ASSERT_TRUE(incomingColours.count(c)) << "after 59 only the incoming picture";
    bool mixed = false;
    for (QRgb c : coloursOf(middle))
        mixed = mixed || (!outgoingColours.count(c) && !incomingColours.count(c));
    EXPECT_TRUE(mixed) << "41 ... 59 blend the pictures";
    EXPECT_LT(distinct(middle), distinct(early)) << "the blocks are largest at the middle";
    EXPECT_LT(distinct(middle), distinct(late));
    // At 99 more than 8100 of the 10800 pixels must have distinct colours.
    EXPECT_GT(distinct(end), size_t(W * H * 3 / 4)) << "at 99 the picture is nearly unmagnified";
    EXPECT_EQ(end.pixel(W / 2, H / 2), incoming.pixel(W / 2, H / 2));
}

// Dissolve draws the application generator's sequence from the transition's
// seed, one number per pixel in reading order.
TEST(PixelFamily, DissolveFollowsTheGeneratorPixelByPixel) {
    for (const QSize size : {QSize(37, 5), QSize(8, 3), QSize(1, 9)}) {
        const QImage outgoing = patternPicture(size.width(), size.height(), 1);
        const QImage incoming = patternPicture(size.width(), size.height(), 2);
        // Seed 31337 at progress 45: a pixel shows the incoming picture when its draw below 100 is
        // under 45.
        const QImage frame = runEffect(169, outgoing, incoming, 45, 31337);
        // A fresh generator with the same seed replays the draws in reading order.
        AppRandom sequence(31337);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                ASSERT_EQ(frame.pixel(x, y),
                          (sequence.below(100) < 45 ? incoming : outgoing).pixel(x, y))
                    << x << "," << y;
    }
}

TEST(PixelFamily, RandomBarsCopyWholeRowsOrColumns) {
    const QImage outgoing = patternPicture(40, 30, 1), incoming = patternPicture(40, 30, 2);
    const QImage rows = runEffect(170, outgoing, incoming, 50),
                 columns = runEffect(171, outgoing, incoming, 50);
    int shownRows = 0, shownColumns = 0;
    for (int y = 0; y < 30; ++y) {
        // The first pixel decides whether a row was shown, and the rest of the row must agree with
        // it.
        const bool shown = rows.pixel(0, y) == incoming.pixel(0, y);
        shownRows += shown;
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(rows.pixel(x, y), (shown ? incoming : outgoing).pixel(x, y));
    }
    for (int x = 0; x < 40; ++x) {
        const bool shown = columns.pixel(x, 0) == incoming.pixel(x, 0);
        shownColumns += shown;
        for (int y = 0; y < 30; ++y)
            ASSERT_EQ(columns.pixel(x, y), (shown ? incoming : outgoing).pixel(x, y));
    }
    // At 50 some rows and columns must be shown, but not all of them.
    EXPECT_GT(shownRows, 0);
    EXPECT_LT(shownRows, 30);
    EXPECT_GT(shownColumns, 0);
    EXPECT_LT(shownColumns, 40);
}

TEST(PushFamily, PushesMoveAndSqueezesShrinkTheWholeOutgoingPicture) {
    const int W = 100, H = 60;
    const QImage outgoing = coordinatePicture(W, H), incoming = patternPicture(W, H, 2);
    // 129 at 30: X = 30; the outgoing picture moved right by 30, the incoming one's right part at
    // the left.
    const QImage pushed = runEffect(129, outgoing, incoming, 30);
    for (int x = 0; x < W; ++x)
        ASSERT_EQ(pushed.pixel(x, 7),
                  x < 30 ? incoming.pixel(70 + x, 7) : outgoing.pixel(x - 30, 7))
            << x;
    // 131 at 30: all of the outgoing picture squeezed into columns 30 ... 99.
    const std::vector<int> squeezed = columnsOfRow(runEffect(131, outgoing, incoming, 30), 7);
    EXPECT_EQ(squeezed[30], 0);
    EXPECT_EQ(squeezed[99], 99);
    for (int x = 31; x < W; ++x)
        ASSERT_GT(squeezed[x], squeezed[x - 1]) << "columns dropped, kept in order";
    // 136 at 40: Y = 24; the outgoing picture squeezed into rows 0 ... 35.
    const QImage up = runEffect(136, outgoing, incoming, 40);
    EXPECT_EQ(rowOf(up.pixel(5, 0)), 0);
    EXPECT_EQ(rowOf(up.pixel(5, 35)), 59);
    EXPECT_EQ(up.pixel(5, 36), incoming.pixel(5, 0));
}

}  // namespace
}  // namespace mtv::test
