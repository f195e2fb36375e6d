// The drawings of a karaoke line in the three display modes.
#include "base/gb18030.h"
#include "lyrics/clipped_text.h"
#include "lyrics/lyric_line.h"

#include <QPainter>

namespace mtv {
namespace {

const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);
const QColor Red(255, 0, 0);
const QColor Green(0, 255, 0);

// Inverts each channel; e.g. red (255,0,0) gives cyan (0,255,255). It is used as the box colour
// behind the swept text.
QColor complementOf(ColourValue colour) {
    const QColor c = toQColor(colour);
    return QColor(255 - c.red(), 255 - c.green(), 255 - c.blue());
}

// The lead-in dots by the time left before the line starts.
QString leadInDots(int64_t msBeforeStart) {
    // No dots more than 3 s or at most 0.3 s before the start; e.g. 2500 ms gives three dots, 1500
    // ms two and 800 ms one.
    if (msBeforeStart > 3000 || msBeforeStart <= 300) return {};
    if (msBeforeStart > 2000) return QStringLiteral("●●●");
    if (msBeforeStart > 1000) return QStringLiteral("●●");
    return QStringLiteral("●");
}

}  // namespace

void TLyricRW::DrawSweepPlain(int32_t t, ColourValue c1, ColourValue c2, QPainter& canvas) const {
    const QString text = qStringFromGb(DisplayText);
    // The sung edge is X plus the sung width. The same text is drawn twice, each time clipped to
    // one side of that edge, so c1 fills the sung part and c2 the rest.
    const int64_t sung = int64_t(X) + SungWidth(t), bottom = int64_t(Y) + pieceZeroHeight();
    ClippedText(canvas, qFont_, clipRect(X, Y, sung, bottom)).draw(X, Y, text, toQColor(c1), 4);
    ClippedText(canvas, qFont_, clipRect(sung, Y, int64_t(X) + LineWidth, bottom))
        .draw(X, Y, text, toQColor(c2), 4);
}

void TLyricRW::DrawSweepBoxed(int32_t t, ColourValue c1, ColourValue c2, QPainter& canvas) const {
    const QColor box = complementOf(c1), edge = toQColor(c2);
    // The box runs from 3 px left of X to 6 px past the line's end, and 3 px below the first
    // piece's height.
    const QRect frame =
        clipRect(int64_t(X) - 3, Y, int64_t(X) + LineWidth + 6, int64_t(Y) + pieceZeroHeight() + 3);
    // An empty frame gets neither the box nor the border.
    if (!frame.isEmpty()) {
        canvas.fillRect(frame, box);
        // Four 1-pixel bars draw the border in c2 over the filled box.
        canvas.fillRect(frame.left(), frame.top(), frame.width(), 1, edge);
        canvas.fillRect(frame.left(), frame.bottom(), frame.width(), 1, edge);
        canvas.fillRect(frame.left(), frame.top(), 1, frame.height(), edge);
        canvas.fillRect(frame.right(), frame.top(), 1, frame.height(), edge);
    }
    const QString text = qStringFromGb(DisplayText);
    const int64_t sung = int64_t(X) + SungWidth(t), top = int64_t(Y) + 1,
                  bottom = int64_t(Y) + pieceZeroHeight();
    ClippedText(canvas, qFont_, clipRect(X, top, sung, bottom))
        .draw(X, int64_t(Y) + 2, text, toQColor(c1), 1, box);
    ClippedText(canvas, qFont_, clipRect(sung, top, int64_t(X) + LineWidth, bottom))
        .draw(X, int64_t(Y) + 2, text, edge, 1, box);
}

void TLyricRW::DrawSweepOutlined(int32_t t, ColourValue c1, ColourValue c2,
                                 QPainter& canvas) const {
    const QString text = qStringFromGb(DisplayText);
    const int64_t sung = int64_t(X) + SungWidth(t), bottom = int64_t(Y) + pieceZeroHeight() + 2;
    ClippedText(canvas, qFont_, clipRect(X, Y, sung, bottom))
        .drawOutlined(X, Y, text, toQColor(c1), toQColor(c2));
    ClippedText(canvas, qFont_, clipRect(sung, Y, int64_t(X) + LineWidth, bottom))
        .drawOutlined(X, Y, text, White, Black);
}

void TLyricRW::DrawWhole(ColourValue colour, QPainter& canvas) const {
    ClippedText(canvas, qFont_, clipRect(X, Y, int64_t(X) + LineWidth, int64_t(Y) + LineHeight))
        .draw(X, Y, qStringFromGb(DisplayText), toQColor(colour), 4);
}

void TLyricRW::DrawWholeOutlined(int32_t t, ColourValue fill, ColourValue outline,
                                 QPainter& canvas) {
    // In lead-in the previous copy is cleared and the upcoming drawing, with its dots, goes first;
    // the outlined text is then drawn over the same place.
    if (LeadIn) {
        PrevText.clear();
        DrawUpcoming(t, outline, canvas);
    }
    ClippedText(canvas, qFont_,
                clipRect(X, Y, int64_t(X) + LineWidth, int64_t(Y) + pieceZeroHeight() + 2))
        .drawOutlined(X, Y, qStringFromGb(DisplayText), toQColor(fill), toQColor(outline));
}

void TLyricRW::DrawUpcoming(int32_t t, ColourValue colour, QPainter& canvas) {
    ClippedText(canvas, qFont_, clipRect(X, Y, int64_t(X) + LineWidth, int64_t(Y) + LineHeight))
        .draw(X, Y, qStringFromGb(DisplayText), toQColor(colour));
    if (LeadIn) {
        // Forgetting the previous line keeps the line before the pause from
        // being drawn again.
        PrevText.clear();
        drawLeadInDots(t, canvas);
    }
}

void TLyricRW::drawLeadInDots(int32_t t, QPainter& canvas) const {
    // The time left before StartMs is computed in 64 bits, so a large gap cannot overflow.
    const QString dots = leadInDots(int64_t(StartMs) - t);
    if (dots.isEmpty()) return;
    // The dots sit one line height plus 5 px above the line, and the clip reaches the same
    // distance below Y.
    const int64_t h = LineHeight, dotsY = int64_t(Y) - h - 5;
    ClippedText painter(canvas, qFont_,
                        clipRect(X, dotsY, int64_t(X) + LineWidth, int64_t(Y) + h + 5));
    // Four red copies offset 2 px left, right, up and down form a rim around the green dots drawn
    // last.
    painter.draw(int64_t(X) - 2, dotsY, dots, Red);
    painter.draw(int64_t(X) + 2, dotsY, dots, Red);
    painter.draw(X, dotsY - 2, dots, Red);
    painter.draw(X, dotsY + 2, dots, Red);
    painter.draw(X, dotsY, dots, Green, 3);
}

void TLyricRW::DrawPrevious(ColourValue colour, QPainter& canvas) const {
    // The clip height comes from the current line's first piece, because the previous line's
    // height is not kept.
    ClippedText(
        canvas, qFont_,
        clipRect(PrevX, PrevY, int64_t(PrevX) + PrevWidth, int64_t(PrevY) + pieceZeroHeight()))
        .draw(PrevX, PrevY, qStringFromGb(PrevText), toQColor(colour), 4);
}

void TLyricRW::DrawPreviousOutlined(ColourValue fill, ColourValue outline, QPainter& canvas) const {
    ClippedText(
        canvas, qFont_,
        clipRect(PrevX, PrevY, int64_t(PrevX) + PrevWidth, int64_t(PrevY) + pieceZeroHeight() + 2))
        .drawOutlined(PrevX, PrevY, qStringFromGb(PrevText), toQColor(fill), toQColor(outline));
}

}  // namespace mtv
