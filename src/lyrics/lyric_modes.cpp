/*
 * Routes a request to draw a line to one of TLyricRW's drawing methods, chosen by the kind of
 * drawing and the style's display mode. For the sung line, mode 1 sweeps plain, mode 2 sweeps
 * boxed, and any other mode sweeps outlined. For the other drawings, only mode 3 chooses an
 * outlined variant. lyricDrawingName gives each kind a fixed name.
 */
#include "lyrics/lyric_modes.h"

namespace mtv {
namespace {

constexpr ColourValue White = rgbColour(255, 255, 255);
constexpr ColourValue Black = rgbColour(0, 0, 0);

}  // namespace

const char* lyricDrawingName(LyricDrawing drawing) {
    switch (drawing) {
    case LyricDrawing::SungLine:
        return "SungLine";
    case LyricDrawing::OtherRowPrevious:
        return "OtherRowPrevious";
    case LyricDrawing::OtherRowNext:
        return "OtherRowNext";
    case LyricDrawing::Upcoming:
        return "Upcoming";
    case LyricDrawing::PreviousKept:
        return "PreviousKept";
    }
    // Reached only for a value outside the listed enumerators, which gets an empty name.
    return "";
}

void drawLyric(TLyricRW& line, LyricDrawing drawing, int32_t t, const LyricStyle& style,
               QPainter& canvas) {
    const int mode = style.displayMode();
    const ColourValue colour = style.Colour, outline = style.OutlineColour;
    switch (drawing) {
    case LyricDrawing::SungLine:
        if (mode == 1) line.DrawSweepPlain(t, colour, outline, canvas);
        else if (mode == 2) line.DrawSweepBoxed(t, colour, outline, canvas);
        else line.DrawSweepOutlined(t, colour, outline, canvas);
        break;
    case LyricDrawing::OtherRowPrevious:
        if (mode == 3) line.DrawWholeOutlined(t, colour, outline, canvas);
        else line.DrawWhole(colour, canvas);
        break;
    case LyricDrawing::OtherRowNext:
        // In outlined mode the next row is always white on black, ignoring the style; otherwise it
        // takes the outline colour.
        if (mode == 3) line.DrawWholeOutlined(t, White, Black, canvas);
        else line.DrawWhole(outline, canvas);
        break;
    case LyricDrawing::Upcoming:
        if (mode == 3) line.DrawWholeOutlined(t, White, Black, canvas);
        else line.DrawUpcoming(t, outline, canvas);
        break;
    case LyricDrawing::PreviousKept:
        if (mode == 3) line.DrawPreviousOutlined(colour, outline, canvas);
        else line.DrawPrevious(colour, canvas);
        break;
    }
}

}  // namespace mtv
