/*
 * Checks where lyric text lands on a 320 x 240 preview filled with one flat colour, by finding the
 * area whose pixels differ from that colour. LRC lines are placed by lrcTextPosition and drawn by
 * DrawLrcLine onto a copy, while KSC samples come from DrawKscSample. drawStyleSample picks one of
 * the two drawings from the lyric path and reports the chosen kind through its last argument.
 */
#include "base/fonts.h"
#include "lyrics/lrc_line_drawing.h"
#include "lyrics/lyric_files.h"
#include "lyrics/style_sample.h"
#include "support/image_checks.h"

#include <QFontMetrics>
#include <QImage>
#include <gtest/gtest.h>

namespace mtv {
namespace {

const QColor Background(40, 90, 40);

QRect changedArea(const QImage& image) { return test::changedArea(image, Background.rgb()); }

QImage preview() {
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(Background);
    return image;
}

TEST(LrcLine, IsCentredWithHalvesToEven) {
    LyricStyle style;
    style.FontSize = 18;
    style.VerticalOffset = 20;
    const struct {
        int width, x;
    } cases[] = {{100, 110}, {101, 110}, {103, 108}, {320, 0}, {400, -40}};
    for (const auto& c : cases)
        EXPECT_EQ(lrcTextPosition(320, 240, c.width, style), QPoint(c.x, 202)) << c.width;
}

TEST(LrcLine, IsDrawnNearTheBottomOfACopy) {
    LyricStyle style;
    const QImage background = preview();
    const QImage picture = DrawLrcLine(background, "歌词字体样式", style);
    EXPECT_EQ(changedArea(background), QRect());  // the background itself is untouched
    const QRect drawn = changedArea(picture);
    ASSERT_FALSE(drawn.isEmpty());
    const int top = 240 - style.FontSize - style.VerticalOffset;
    EXPECT_GE(drawn.top(), top - 2);  // the soft shadow may reach a little further
    EXPECT_LE(drawn.top(), top + 6);
    EXPECT_NEAR(drawn.center().x(), 160, 4);

    // With false the optional stays empty, so no picture is offered; with true it holds the drawn
    // line.
    EXPECT_FALSE(ShowLrcLine(false, background, "x", style).has_value());
    EXPECT_TRUE(ShowLrcLine(true, background, "x", style).has_value());
}

TEST(StyleSample, KscSampleSitsTheHeightOfItsFontAboveTheOffset) {
    LyricStyle style;
    style.VerticalOffset = 30;
    const QImage picture = DrawKscSample(preview(), StyleSampleText, style);
    const QFont font = projectFont(style.FontName, style.FontSize, true);
    const QFontMetrics metrics(font);
    const int y = 240 - metrics.height() - style.VerticalOffset;
    const int width = metrics.horizontalAdvance(QString::fromUtf8(StyleSampleText));
    // lrint rounds halves to even under the default rounding mode, the same rule the LRC position
    // test shows.
    const int x = int(std::lrint((320 - width) / 2.0));
    const QRect drawn = changedArea(picture);
    ASSERT_FALSE(drawn.isEmpty());
    // The allowed box is the font's line height tall and three pixels wider than the text's
    // advance width.
    EXPECT_TRUE(QRect(x, y, width + 3, metrics.height()).contains(drawn));
}

TEST(StyleSample, FollowsTheLyricKind) {
    LyricStyle style;
    const QImage background = preview();
    const struct {
        const char* path;
        int kind;
    } cases[] = {{"/a/b.ksc", LyricKindKsc}, {"/a/b.lrc", LyricKindLrc}, {"", LyricKindNone}};
    for (const auto& c : cases) {
        // 99 is no lyric kind, so each case proves the call writes the kind, even for the empty
        // path.
        int kind = 99;
        const QImage sample = drawStyleSample(background, c.path, style, kind);
        EXPECT_EQ(kind, c.kind);
        // The empty path, reported as LyricKindNone, is still drawn as an LRC line.
        const QImage expected = c.kind == LyricKindKsc
                                    ? DrawKscSample(background, StyleSampleText, style)
                                    : DrawLrcLine(background, StyleSampleText, style);
        EXPECT_EQ(sample, expected) << c.path;
    }
}

}  // namespace
}  // namespace mtv
