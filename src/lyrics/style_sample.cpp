/*
 * Draws the lyric style sample on a copy of the preview picture. For KSC files the sample is
 * centred outlined text, a line height plus the vertical offset above the bottom; every other kind
 * goes to DrawLrcLine. DrawOutlinedCentred measures the text and limits painting to a clip
 * rectangle around it.
 */
#include "lyrics/style_sample.h"

#include "base/fonts.h"
#include "base/gb18030.h"
#include "base/numbers.h"
#include "lyrics/clipped_text.h"
#include "lyrics/lrc_line_drawing.h"
#include "lyrics/lyric_files.h"

#include <QFontMetrics>
#include <QPainter>

namespace mtv {

void DrawOutlinedCentred(QPainter& canvas, int areaWidth, int y, const QFont& font,
                         ColourValue colour, ColourValue outlineColour, const QString& text) {
    const QFontMetrics metrics(font);
    const int cx = metrics.horizontalAdvance(text), cy = metrics.height();
    // An area 640 wide and a text 200 wide give x = 220.
    const int x = int(roundHalfEven((areaWidth - cx) / 2.0));
    // The clip reaches three pixels past the measured advance and is computed in 64 bits.
    ClippedText(canvas, font, clipRect(x, y, int64_t(x) + cx + 3, int64_t(y) + cy))
        .drawOutlined(x, y, text, toQColor(colour), toQColor(outlineColour));
}

QImage DrawKscSample(const QImage& previewBackground, const std::string& text,
                     const LyricStyle& style) {
    // The painting goes onto a converted copy, so the caller's image stays unchanged.
    QImage picture = previewBackground.convertToFormat(QImage::Format_RGB32);
    const QFont font = projectFont(style.FontName, style.FontSize, true);
    const int h = QFontMetrics(font).height();  // of "国M": the font's line height
    QPainter canvas(&picture);
    DrawOutlinedCentred(canvas, picture.width(), picture.height() - h - style.VerticalOffset, font,
                        style.Colour, style.OutlineColour, qs(text));
    return picture;
}

QImage drawStyleSample(const QImage& previewBackground, const std::string& lyricPath,
                       const LyricStyle& style, int& lyricKind) {
    // lyricKind is set before drawing, for the caller to read.
    lyricKind = LyricKindOf(lyricPath);
    return lyricKind == LyricKindKsc ? DrawKscSample(previewBackground, StyleSampleText, style)
                                     : DrawLrcLine(previewBackground, StyleSampleText, style);
}

}  // namespace mtv
