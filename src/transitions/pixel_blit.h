#pragma once
// Block copies, nearest-pixel stretches, blends and shading on the raw pixel
// rows of Format_RGB32 pictures. Whatever falls outside the destination is
// dropped; nothing outside the source is read.
#include <QImage>
#include <QRect>
#include <cstdint>

namespace mtv {

// A rectangle as the effect formulas write it: left, top, width, height.
struct Box {
    int x, y, w, h;
};

// src[sx, sy] -> dst[to]: a to.w x to.h block copied without scaling.
void copyBlock(QImage& dst, Box to, const QImage& src, int sx, int sy);

// src[box] -> dst[box]: the block in place.
inline void copyInPlace(QImage& dst, Box box, const QImage& src) {
    copyBlock(dst, box, src, box.x, box.y);
}

// The whole of src onto dst at the origin (both of one size).
void copyWhole(QImage& dst, const QImage& src);

// A copy of the picture in a buffer this thread keeps for reuse, for the
// formulas that read the outgoing picture while they overwrite it. Valid until
// the next call on the same thread.
const QImage& scratchCopy(const QImage& image);

// src[from] -> dst[to] with nearest-pixel scaling: rows and columns are
// dropped or repeated, never blended. A negative destination width (height)
// mirrors: the rectangle then runs leftwards (upwards) from column to.x (row
// to.y), that column (row) included, and the source's first column lands on
// it. Source columns and rows beyond src are read from its nearest edge.
// Nothing is drawn when a size is 0 or the source size is negative.
void stretchBlock(QImage& dst, Box to, const QImage& src, Box from);

// Blue, green and red of pixel d moved towards those of s by alpha/256 (alpha
// 0 ... 256), each d + floor((s - d) * alpha / 256); the fourth byte of d is
// kept. That is (d * (256 - alpha) + s * alpha) div 256, whose terms are never
// negative, so red and blue go through one multiplication together.
inline uint32_t blendPixel(uint32_t d, uint32_t s, uint32_t alpha) {
    const uint32_t keep = 256 - alpha;
    const uint32_t redBlue = (((d & 0xFF00FFu) * keep + (s & 0xFF00FFu) * alpha) >> 8) & 0xFF00FFu;
    const uint32_t green = (((d & 0xFF00u) * keep + (s & 0xFF00u) * alpha) >> 8) & 0xFF00u;
    return (d & 0xFF000000u) | redBlue | green;
}

// A row of n pixels: the channels in `taken` (a byte mask of one pixel) come
// from s, those in `blended` are blended by blendPixel, the rest stay.
void blendRow(uint32_t* d, const uint32_t* s, int n, uint32_t alpha, uint32_t taken,
              uint32_t blended);

// The area of src blended into the same area of dst by blendPixel.
void blendRect(QImage& dst, const QImage& src, const QRect& area, int alpha);

// The shading of a roll: every column of dst from firstColumn on, r columns,
// gets an offset added to its blue, green and red bytes (limited to 0..255),
// running from -intensity at the roll's edges up to about 0 at its middle.
// Nothing happens when r <= 1.
void shadeColumns(QImage& dst, int firstColumn, int r, int intensity);
// The same over r rows from firstRow on, the profile taken from the last row
// towards the first.
void shadeRows(QImage& dst, int firstRow, int r, int intensity);

}  // namespace mtv
