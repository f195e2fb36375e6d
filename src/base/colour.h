#pragma once
// Colours are 32-bit values 0x00BBGGRR (red in the low byte), kept in the
// store as signed decimals; a negative value names a desktop system colour.
#include <QColor>
#include <cstdint>

namespace mtv {

using ColourValue = int32_t;

constexpr ColourValue rgbColour(int r, int g, int b) {
    return ColourValue((uint32_t(r) & 0xFF) | ((uint32_t(g) & 0xFF) << 8) |
                       ((uint32_t(b) & 0xFF) << 16));
}
constexpr int redOf(ColourValue c) { return int(uint32_t(c) & 0xFF); }
constexpr int greenOf(ColourValue c) { return int((uint32_t(c) >> 8) & 0xFF); }
constexpr int blueOf(ColourValue c) { return int((uint32_t(c) >> 16) & 0xFF); }

// A system colour (negative value, its low byte the colour's index) resolved
// to plain red/green/blue through the classic desktop palette; a plain colour
// keeps its red, green and blue and loses any high byte.
ColourValue resolveColour(ColourValue colour);

QColor toQColor(ColourValue colour);
ColourValue fromQColor(const QColor& colour);

// The same colour as a 32-bit pixel 0xFFRRGGBB of an RGB32 image.
inline uint32_t pixelOf(ColourValue colour) {
    const ColourValue c = resolveColour(colour);
    return 0xFF000000u | (uint32_t(redOf(c)) << 16) | (uint32_t(greenOf(c)) << 8) |
           uint32_t(blueOf(c));
}

}  // namespace mtv
