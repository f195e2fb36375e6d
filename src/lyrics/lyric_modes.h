#pragma once
// The five drawings the sequencing asks for, painted in the style's display
// mode ("方式一" plain, "方式二" boxed, "方式三" outlined) with its colours.
#include "lyrics/lyric_line.h"
#include "lyrics/lyric_style.h"

class QPainter;

namespace mtv {

enum class LyricDrawing {
    SungLine,          // the sweep of the line being sung
    OtherRowPrevious,  // the other row's line, already sung
    OtherRowNext,      // the other row's line, still to come
    Upcoming,          // a line before it starts, with the lead-in dots when due
    PreviousKept,      // the line just sung, kept on screen during a short pause
};

// "SungLine", "OtherRowPrevious", ... as reports name the drawings.
const char* lyricDrawingName(LyricDrawing drawing);

void drawLyric(TLyricRW& line, LyricDrawing drawing, int32_t t, const LyricStyle& style,
               QPainter& canvas);

}  // namespace mtv
