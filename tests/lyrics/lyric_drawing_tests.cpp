/*
 * Checks how a TLyricRW line paints its sweep, box, outline, lead-in dots and kept previous line
 * by counting pixels close to given colours in a QImage. The fixture parses one four-piece line in
 * 24-point Arial, places it at (30, 60) and paints on a 400×140 grey picture. Each test draws
 * through paint(), which refills the background first, so every check sees only the latest
 * drawing. spreadOf and changedArea locate colours and changes, and tests compare them with
 * lineRect() and with the split at X + SungWidth(t). The last test drives drawLyric with a
 * LyricStyle per display mode and checks which colours appear.
 */
#include "base/gb18030.h"
#include "lyrics/lyric_line.h"
#include "lyrics/lyric_modes.h"
#include "support/image_checks.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <map>

namespace mtv {
namespace {

constexpr ColourValue Red = rgbColour(255, 0, 0);
constexpr ColourValue Blue = rgbColour(0, 0, 255);
// Grey 60 lies more than 40 from 0 and 255 in every channel, so near() never mistakes the
// background for black, white or any primary colour used here.
const QColor Background(60, 60, 60);

// Where pixels of one colour lie in a picture.
struct Spread {
    int count = 0;
    QRect bounds;
};

// Each channel must differ by less than 40, so antialiased edge pixels blended between two colours
// often match neither.
bool near(QRgb pixel, const QColor& colour) {
    return std::abs(qRed(pixel) - colour.red()) < 40 &&
           std::abs(qGreen(pixel) - colour.green()) < 40 &&
           std::abs(qBlue(pixel) - colour.blue()) < 40;
}

// A default (null) area means the whole picture; QRect's right() and bottom() are inclusive, hence
// the <= loops, and uniting a null bounds with the first 1×1 pixel rectangle yields that pixel.
Spread spreadOf(const QImage& image, const QColor& colour, QRect area = {}) {
    if (area.isNull()) area = image.rect();
    Spread s;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (near(image.pixel(x, y), colour)) {
                ++s.count;
                s.bounds |= QRect(x, y, 1, 1);
            }
    return s;
}

// Bounding rectangle of every pixel that differs from the fixture background.
QRect changedArea(const QImage& image) { return test::changedArea(image, Background.rgb()); }

class LyricDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The font is set before parsing, because ParseLine measures piece and line widths with
        // the font set at that moment.
        line.SetFont("Arial", 24, Blue);
        // Four pieces of 500 ms from 10 000 ms; the line ends at 12 000.
        ASSERT_TRUE(line.ParseLine(
            "k.add('00:10.000', '00:12.000', '[HHH][HHH][HHH][HHH]', '500,500,500,500');"));
        // Position is set after parsing; ParseLine keeps an earlier position, as the line tests
        // show.
        line.SetPosition(30, 60);
        image = QImage(400, 140, QImage::Format_RGB32);
        image.fill(Background);
    }

    // The picture is refilled each time so drawings never pile up; the QPainter ends when paint
    // returns, so reads of image afterwards see the finished drawing.
    template <typename Draw>
    const QImage& paint(Draw draw) {
        image.fill(Background);
        QPainter canvas(&image);
        draw(canvas);
        return image;
    }

    QRect lineRect() const { return QRect(line.X, line.Y, line.LineWidth, line.LineHeight); }

    TLyricRW line;
    QImage image;
};

// At 11 000 ms, 1000 ms into the line, two of the four 500 ms pieces are sung, so red must end and
// green begin at X plus two pieces' widths; before and after the line the whole line counts as
// sung and only red shows.
TEST_F(LyricDrawingTest, PlainSweepSplitsTheColoursAtTheSungWidth) {
    const struct {
        int32_t t;
        bool sungPart, unsungPart;
    } cases[] = {{10000, false, true},
                 {11000, true, true},
                 {12000, true, false},
                 {9000, true, false},
                 {13000, true, false}};
    for (const auto& c : cases) {
        paint([&](QPainter& p) { line.DrawSweepPlain(c.t, Red, rgbColour(0, 255, 0), p); });
        const Spread sung = spreadOf(image, Qt::red), unsung = spreadOf(image, Qt::green);
        EXPECT_EQ(sung.count > 0, c.sungPart) << c.t;
        EXPECT_EQ(unsung.count > 0, c.unsungPart) << c.t;
        // Sung pixels must lie strictly left of the split and unsung ones at or right of it.
        const int split = line.X + line.SungWidth(c.t);
        if (sung.count) {
            EXPECT_LT(sung.bounds.right(), split) << c.t;
        }
        if (unsung.count) {
            EXPECT_GE(unsung.bounds.left(), split) << c.t;
        }
        // Whatever the time, the plain sweep must not paint outside the measured line rectangle.
        EXPECT_TRUE(lineRect().contains(changedArea(image))) << c.t;
    }
}

TEST_F(LyricDrawingTest, BoxedSweepDrawsTheWholeBoxWhateverTheTime) {
    for (int32_t t : {10000, 11000, 12000}) {
        paint([&](QPainter& p) { line.DrawSweepBoxed(t, Red, rgbColour(0, 255, 0), p); });
        // The box runs from X − 3 to X + LineWidth + 5 and from Y to Y + LineHeight + 2, so it
        // reaches 3 pixels left, 6 right and 3 below the text.
        const QRect box(line.X - 3, line.Y, line.LineWidth + 9, line.LineHeight + 3);
        EXPECT_EQ(changedArea(image), box) << t;
        // Corners carry the green outline colour, while just inside the corner the box is filled
        // with cyan.
        EXPECT_TRUE(near(image.pixel(box.topLeft()), Qt::green));
        EXPECT_TRUE(near(image.pixel(box.bottomRight()), Qt::green));
        EXPECT_TRUE(
            near(image.pixel(box.left() + 1, box.top() + 1), Qt::cyan));  // the complement of red
    }
    // An empty text with a single duration; its width is 0, so the box spans X − 3 to X − 3 + 9 −
    // 1 = X + 5.
    line.ParseLine("k.add('00:10.000', '00:12.000', '', '1');");
    paint([&](QPainter& p) { line.DrawSweepBoxed(11000, Red, rgbColour(0, 255, 0), p); });
    EXPECT_EQ(changedArea(image).left(), line.X - 3);
    EXPECT_EQ(changedArea(image).right(), line.X + 5);  // an empty line still has its box
}

TEST_F(LyricDrawingTest, OutlinedSweepPaintsTheUnsungPartWhiteOnBlack) {
    // At 11 000 ms half the line is sung: red left of the split, white right of it, black edging,
    // and green outline must appear inside the sung part.
    paint([&](QPainter& p) { line.DrawSweepOutlined(11000, Red, rgbColour(0, 255, 0), p); });
    const int split = line.X + line.SungWidth(11000);
    const Spread white = spreadOf(image, Qt::white), red = spreadOf(image, Qt::red);
    ASSERT_GT(white.count, 0);
    ASSERT_GT(red.count, 0);
    EXPECT_GE(white.bounds.left(), split);
    EXPECT_LT(red.bounds.right(), split);
    EXPECT_GT(spreadOf(image, Qt::black).count, 0);
    EXPECT_GT(
        spreadOf(image, Qt::green, QRect(line.X, line.Y, split - line.X, line.LineHeight)).count,
        0);
}

TEST_F(LyricDrawingTest, LeadInDotsCountDownBeforeTheLine) {
    // The dots stand one line height plus 5 pixels above the line.
    line.SetLeadIn(true);
    // The band starts LineHeight + 7 above Y and is LineHeight + 4 tall, so it covers the dots
    // with a margin.
    const QRect dotsBand(line.X, line.Y - line.LineHeight - 7, line.LineWidth, line.LineHeight + 4);
    // The line starts at 10 000: three dots from 7000, two from 8000, one from 9000, and none from
    // 9700, 300 ms before the start.
    const struct {
        int32_t t;
        int dots;
    } cases[] = {{6999, 0}, {7000, 3}, {7999, 3}, {8000, 2}, {8999, 2},
                 {9000, 1}, {9699, 1}, {9700, 0}, {10000, 0}};
    int widthOfOne = 0;
    std::map<int, int> widths;
    for (const auto& c : cases) {
        paint([&](QPainter& p) { line.DrawUpcoming(c.t, rgbColour(255, 255, 255), p); });
        const Spread green = spreadOf(image, Qt::green, dotsBand);
        EXPECT_EQ(green.count > 0, c.dots > 0) << c.t;
        // The upcoming line itself is always drawn in white inside its own rectangle.
        EXPECT_GT(spreadOf(image, Qt::white, lineRect()).count, 0) << c.t;
        if (c.dots) {
            EXPECT_GT(spreadOf(image, Qt::red, dotsBand).count, 0) << c.t;
            // Recording a width for the one-dot case proves that case was reached; each count's
            // width must exceed the one below.
            if (c.dots == 1) widthOfOne = green.bounds.width();
            widths[c.dots] = green.bounds.width();
        }
    }
    ASSERT_GT(widthOfOne, 0);
    EXPECT_GT(widths[2], widths[1]);
    EXPECT_GT(widths[3], widths[2]);

    // Without lead-in no dots are drawn, and all drawing stays inside the line rectangle.
    line.SetLeadIn(false);
    paint([&](QPainter& p) { line.DrawUpcoming(7500, rgbColour(255, 255, 255), p); });
    EXPECT_EQ(spreadOf(image, Qt::green).count, 0);
    EXPECT_TRUE(lineRect().contains(changedArea(image)));
}

TEST_F(LyricDrawingTest, TheLeadInForgetsThePreviousLine) {
    // KeepAsPrevious copies the current text into PrevText, which the checks below watch.
    line.KeepAsPrevious();
    ASSERT_FALSE(line.PrevText.empty());
    paint([&](QPainter& p) { line.DrawUpcoming(7500, Red, p); });
    EXPECT_FALSE(line.PrevText.empty());  // no lead-in: the previous line stays

    line.SetLeadIn(true);
    // White and black are the colours passed here, so any green can only come from the lead-in
    // dots.
    paint([&](QPainter& p) {
        line.DrawWholeOutlined(7500, rgbColour(255, 255, 255), rgbColour(0, 0, 0), p);
    });
    EXPECT_TRUE(line.PrevText.empty());
    EXPECT_GT(spreadOf(image, Qt::green).count, 0);
}

TEST_F(LyricDrawingTest, PreviousLineIsDrawnWhereItWas) {
    // The previous line is kept at its old place before a new line is parsed and moved to (200,
    // 10).
    line.KeepAsPrevious();
    const QRect previous = lineRect();
    ASSERT_TRUE(line.ParseLine("k.add('00:13.000', '00:14.000', '[W]', '100');"));
    line.SetPosition(200, 10);
    for (int outlined = 0; outlined < 2; ++outlined) {
        paint([&](QPainter& p) {
            if (outlined) line.DrawPreviousOutlined(Red, Blue, p);
            else line.DrawPrevious(Red, p);
        });
        EXPECT_GT(spreadOf(image, Qt::red).count, 0);
        // Both previous-line drawings must stay within the old rectangle, allowing 2 extra pixels
        // below it.
        EXPECT_TRUE(previous.adjusted(0, 0, 0, 2).contains(changedArea(image)));
    }
}

TEST(LyricModes, EachModeMapsTheDrawingsToItsColours) {
    // Sung colour red, outline colour green; mode 3 adds white and black.
    const QColor sung = Qt::red, outline = Qt::green;
    const struct {
        int mode;
        LyricDrawing drawing;
        std::vector<QColor> present, absent;
    } cases[] = {
        {1, LyricDrawing::OtherRowPrevious, {sung}, {outline}},
        {2, LyricDrawing::OtherRowPrevious, {sung}, {outline}},
        {3, LyricDrawing::OtherRowPrevious, {sung, outline}, {Qt::white}},
        {1, LyricDrawing::OtherRowNext, {outline}, {sung}},
        {3, LyricDrawing::OtherRowNext, {Qt::white, Qt::black}, {sung, outline}},
        {2, LyricDrawing::Upcoming, {outline}, {sung}},
        {3, LyricDrawing::Upcoming, {Qt::white, Qt::black}, {sung, outline}},
        {1, LyricDrawing::PreviousKept, {sung}, {outline}},
        {3, LyricDrawing::PreviousKept, {sung, outline}, {Qt::white}},
        {1, LyricDrawing::SungLine, {sung}, {outline, Qt::cyan}},
        {2, LyricDrawing::SungLine, {sung, Qt::cyan}, {Qt::white}},
        {3, LyricDrawing::SungLine, {sung, outline}, {Qt::white}},
    };
    for (const auto& c : cases) {
        TLyricRW line;
        line.SetFont("Arial", 24, Blue);
        ASSERT_TRUE(line.ParseLine("k.add('00:10.000', '00:12.000', '[HHHH]', '100');"));
        line.SetPosition(20, 30);
        // Keeping the line as previous gives PreviousKept something to draw.
        line.KeepAsPrevious();
        LyricStyle style;
        // The mode number is one-based; the style stores a zero-based index.
        style.DisplayModeIndex = c.mode - 1;
        style.Colour = Red;
        style.OutlineColour = rgbColour(0, 255, 0);
        QImage image(200, 80, QImage::Format_RGB32);
        image.fill(Background);
        QPainter canvas(&image);
        drawLyric(line, c.drawing, 12000, style, canvas);
        // The painter must end before pixels are read, because it is still alive in this scope.
        canvas.end();
        for (const QColor& colour : c.present)
            EXPECT_GT(spreadOf(image, colour).count, 0)
                << "mode " << c.mode << " drawing " << int(c.drawing) << " "
                << colour.name().toStdString();
        for (const QColor& colour : c.absent)
            EXPECT_EQ(spreadOf(image, colour).count, 0)
                << "mode " << c.mode << " drawing " << int(c.drawing) << " "
                << colour.name().toStdString();
    }
}

}  // namespace
}  // namespace mtv
