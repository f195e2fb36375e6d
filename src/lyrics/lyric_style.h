#pragma once
// How the karaoke lyrics look: the lyric controls of the main window.
#include "base/colour.h"

#include <string>

namespace mtv {

struct LyricStyle {
    static constexpr int MinFontSize = 10, MaxFontSize = 72;
    static constexpr int MinOffset = 0, MaxOffset = 300;

    std::string FontName = "楷体_GB2312";
    int FontSize = 18;
    ColourValue Colour = rgbColour(0, 0, 255);
    ColourValue OutlineColour = rgbColour(255, 255, 255);
    int HorizontalOffset = 15;
    int VerticalOffset = 20;
    // Selector positions; -1 means the selector holds no choice.
    int RowsIndex = 0;         // 0 "2行", 1 "1行"
    int DisplayModeIndex = 2;  // 0 "方式一", 1 "方式二", 2 "方式三"

    // Rows shown (1 or 2) and the KSC display mode (1..3); a selector without
    // a choice reads as its first entry.
    int rows() const { return RowsIndex == 1 ? 1 : 2; }
    int displayMode() const {
        return DisplayModeIndex >= 0 && DisplayModeIndex <= 2 ? DisplayModeIndex + 1 : 1;
    }
};

}  // namespace mtv
