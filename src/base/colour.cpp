/*
 * Converts the program's colour values to and from QColor. Non-negative values are RGB held in the
 * low 24 bits, and negative values select a system colour from a fixed palette of indices.
 */
#include "base/colour.h"

#include <array>

namespace mtv {

ColourValue resolveColour(ColourValue colour) {
    // Any bits above the low 24 are dropped: 0x12345678 becomes 0x00345678.
    if (colour >= 0) return colour & 0x00FFFFFF;
    // The classic palette of the 31 system colour indices (scroll bar,
    // background, active caption, ... button face ...).
    static constexpr std::array<ColourValue, 31> palette = {
        rgbColour(200, 200, 200), rgbColour(0, 0, 0),       rgbColour(153, 180, 209),
        rgbColour(191, 205, 219), rgbColour(240, 240, 240), rgbColour(255, 255, 255),
        rgbColour(100, 100, 100), rgbColour(0, 0, 0),       rgbColour(0, 0, 0),
        rgbColour(0, 0, 0),       rgbColour(180, 180, 180), rgbColour(244, 247, 252),
        rgbColour(171, 171, 171), rgbColour(0, 120, 215),   rgbColour(255, 255, 255),
        rgbColour(240, 240, 240), rgbColour(160, 160, 160), rgbColour(109, 109, 109),
        rgbColour(0, 0, 0),       rgbColour(0, 0, 0),       rgbColour(255, 255, 255),
        rgbColour(105, 105, 105), rgbColour(227, 227, 227), rgbColour(0, 0, 0),
        rgbColour(255, 255, 225), rgbColour(0, 0, 0),       rgbColour(0, 102, 204),
        rgbColour(185, 209, 234), rgbColour(215, 228, 242), rgbColour(0, 120, 215),
        rgbColour(240, 240, 240)};
    // For a negative value only the low byte is the index; indices 31 to 255 resolve to black.
    const uint32_t index = uint32_t(colour) & 0xFF;
    return index < palette.size() ? palette[index] : rgbColour(0, 0, 0);
}

QColor toQColor(ColourValue colour) {
    const ColourValue c = resolveColour(colour);
    // The value is resolved first, so system-colour indices come out as their palette RGB.
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

ColourValue fromQColor(const QColor& colour) {
    // Only red, green and blue are kept; the QColor's alpha is dropped.
    return rgbColour(colour.red(), colour.green(), colour.blue());
}

}  // namespace mtv
