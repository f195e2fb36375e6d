#include "transitions/pixel_blit.h"

#include "transitions/pixel_rows.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace mtv {

void copyBlock(QImage& dst, Box to, const QImage& src, int sx, int sy) {
    // Clip the block against both pictures, moving source and destination together.
    int dx = to.x, dy = to.y, w = to.w, h = to.h;
    const int shiftX = std::max({0, -dx, -sx});
    const int shiftY = std::max({0, -dy, -sy});
    dx += shiftX, sx += shiftX, w -= shiftX;
    dy += shiftY, sy += shiftY, h -= shiftY;
    w = std::min({w, dst.width() - dx, src.width() - sx});
    h = std::min({h, dst.height() - dy, src.height() - sy});
    if (w <= 0 || h <= 0) return;
    const PixelRows out = pixelRows(dst);
    const ConstPixelRows in = pixelRows(src);
    for (int y = 0; y < h; ++y)
        std::memcpy(out.row(dy + y) + dx, in.row(sy + y) + sx, size_t(w) * 4);
}

void copyWhole(QImage& dst, const QImage& src) {
    copyBlock(dst, {0, 0, src.width(), src.height()}, src, 0, 0);
}

const QImage& scratchCopy(const QImage& image) {
    thread_local QImage buffer;
    if (buffer.size() != image.size() || buffer.format() != QImage::Format_RGB32)
        buffer = QImage(image.size(), QImage::Format_RGB32);
    copyWhole(buffer, image);
    return buffer;
}

namespace {

// For destination index k (0 ... extent-1, counted from the rectangle's start
// in its own direction), the source index by centre sampling.
int sourceIndex(int k, int sourceStart, int sourceExtent, int extent) {
    return sourceStart + int((int64_t(2 * k + 1) * sourceExtent) / (2 * int64_t(extent)));
}

// The visible destination indices k of a rectangle starting at `start` and
// running `extent` pixels forwards or (mirrored) backwards over [0, limit).
void visibleRange(int start, int extent, bool mirrored, int limit, int& first, int& last) {
    if (!mirrored) {
        first = std::max(0, -start);
        last = std::min(extent, limit - start);
    } else {
        first = std::max(0, start - limit + 1);
        last = std::min(extent, start + 1);
    }
}

}  // namespace

void stretchBlock(QImage& dst, Box to, const QImage& src, Box from) {
    if (to.w == 0 || to.h == 0 || from.w <= 0 || from.h <= 0 || src.isNull() || dst.isNull())
        return;
    const bool mirrorX = to.w < 0, mirrorY = to.h < 0;
    const int dw = std::abs(to.w), dh = std::abs(to.h);
    int kx0, kx1, ky0, ky1;
    visibleRange(to.x, dw, mirrorX, dst.width(), kx0, kx1);
    visibleRange(to.y, dh, mirrorY, dst.height(), ky0, ky1);
    if (kx0 >= kx1 || ky0 >= ky1) return;

    // The visible columns run left to right in the destination; list their sources.
    const int columns = kx1 - kx0;
    const int firstColumn = mirrorX ? to.x - (kx1 - 1) : to.x + kx0;
    thread_local std::vector<int> sourceColumn;
    sourceColumn.resize(size_t(columns));
    bool straight = true;  // the sources are consecutive: each row is one block copy
    for (int i = 0; i < columns; ++i) {
        const int k = mirrorX ? kx1 - 1 - i : kx0 + i;
        sourceColumn[size_t(i)] =
            std::clamp(sourceIndex(k, from.x, from.w, dw), 0, src.width() - 1);
        if (i > 0 && sourceColumn[size_t(i)] != sourceColumn[size_t(i - 1)] + 1) straight = false;
    }

    const PixelRows out = pixelRows(dst);
    const ConstPixelRows in = pixelRows(src);
    int previousSource = -1;
    const uint32_t* previousRow = nullptr;
    for (int k = ky0; k < ky1; ++k) {
        const int y = mirrorY ? to.y - k : to.y + k;
        const int sy = std::clamp(sourceIndex(k, from.y, from.h, dh), 0, src.height() - 1);
        uint32_t* target = out.row(y) + firstColumn;
        if (sy == previousSource) {
            // An enlarged row repeats: copy the row just made.
            std::memcpy(target, previousRow, size_t(columns) * 4);
        } else if (straight) {
            std::memcpy(target, in.row(sy) + sourceColumn[0], size_t(columns) * 4);
        } else {
            const uint32_t* source = in.row(sy);
            const int* map = sourceColumn.data();
            for (int i = 0; i < columns; ++i) target[i] = source[map[i]];
        }
        previousSource = sy;
        previousRow = target;
    }
}

void blendRow(uint32_t* d, const uint32_t* s, int n, uint32_t alpha, uint32_t taken,
              uint32_t blended) {
    // Two pixels per 64-bit word: every channel product stays within its own
    // 16-bit lane, so the word splits into two multiplications as one pixel does.
    constexpr uint64_t redBlue = 0x00FF00FF00FF00FFull, green = 0x0000FF000000FF00ull;
    const uint64_t keep = 256 - alpha;
    const uint64_t take = uint64_t(taken) * 0x100000001ull,
                   blend = uint64_t(blended) * 0x100000001ull;
    const uint64_t stay = ~(take | blend);
    int x = 0;
    for (; x + 2 <= n; x += 2) {
        uint64_t dd, ss;
        std::memcpy(&dd, d + x, 8);
        std::memcpy(&ss, s + x, 8);
        const uint64_t mixed = ((((dd & redBlue) * keep + (ss & redBlue) * alpha) >> 8) & redBlue) |
                               ((((dd & green) * keep + (ss & green) * alpha) >> 8) & green);
        const uint64_t result = (dd & stay) | (ss & take) | (mixed & blend);
        std::memcpy(d + x, &result, 8);
    }
    for (; x < n; ++x)
        d[x] = (d[x] & ~(taken | blended)) | (s[x] & taken) |
               (blendPixel(d[x], s[x], alpha) & blended);
}

void blendRect(QImage& dst, const QImage& src, const QRect& area, int alpha) {
    const QRect r = area & dst.rect() & src.rect();
    if (r.isEmpty()) return;
    const PixelRows out = pixelRows(dst);
    const ConstPixelRows in = pixelRows(src);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        uint32_t* d = out.row(y);
        const uint32_t* s = in.row(y);
        blendRow(d + r.left(), s + r.left(), r.width(), uint32_t(alpha), 0, 0x00FFFFFFu);
    }
}

namespace {

// Offsets of a roll's columns, from its left edge: rising from -intensity by
// e = intensity div n up to column n, then falling again; for wide rolls
// (n >= intensity) by 1 after every (n div intensity)-th column, rising while
// the column's number (from 1) is below n.
std::vector<int> columnProfile(int r, int intensity) {
    std::vector<int> offsets(static_cast<size_t>(r));
    const int n = r / 2;
    if (n < intensity) {
        const int e = intensity / n;
        for (int i = 0; i < r; ++i) offsets[size_t(i)] = -intensity + (i <= n ? i : 2 * n - i) * e;
    } else {
        const int every = n / intensity;
        int offset = -intensity;
        for (int j = 1; j <= r; ++j) {
            offsets[size_t(j - 1)] = offset;
            if (j % every == 0) offset += j < n ? 1 : -1;
        }
    }
    return offsets;
}

// Offsets of a roll's rows, from its last row upwards: each change is applied
// after the row it follows, so the peak falls on the row numbered c - 1.
std::vector<int> rowProfile(int r, int intensity) {
    std::vector<int> offsets(static_cast<size_t>(r));
    const int c = r / 2;
    const bool narrow = c < intensity;
    const int e = narrow ? intensity / c : 1;
    const int every = narrow ? 1 : c / intensity;
    int offset = -intensity;
    for (int t = 0; t < r; ++t) {
        offsets[size_t(t)] = offset;
        if ((t + 1) % every == 0) offset += t + 1 < c ? e : -e;
    }
    return offsets;
}

uint32_t shadePixel(uint32_t pixel, int offset) {
    auto shade = [offset](uint32_t byte) {
        return uint32_t(std::clamp(int(byte) + offset, 0, 255));
    };
    return (pixel & 0xFF000000u) | (shade((pixel >> 16) & 0xFF) << 16) |
           (shade((pixel >> 8) & 0xFF) << 8) | shade(pixel & 0xFF);
}

}  // namespace

void shadeColumns(QImage& dst, int firstColumn, int r, int intensity) {
    if (r <= 1) return;
    const std::vector<int> offsets = columnProfile(r, intensity);
    const PixelRows out = pixelRows(dst);
    for (int y = 0; y < out.height; ++y) {
        uint32_t* row = out.row(y);
        for (int i = 0; i < r; ++i) {
            const int x = firstColumn + i;
            if (x >= 0 && x < out.width) row[x] = shadePixel(row[x], offsets[size_t(i)]);
        }
    }
}

void shadeRows(QImage& dst, int firstRow, int r, int intensity) {
    if (r <= 1) return;
    const std::vector<int> offsets = rowProfile(r, intensity);
    const PixelRows out = pixelRows(dst);
    for (int t = 0; t < r; ++t) {
        const int y = firstRow + r - 1 - t;
        if (y < 0 || y >= out.height) continue;
        uint32_t* row = out.row(y);
        for (int x = 0; x < out.width; ++x) row[x] = shadePixel(row[x], offsets[size_t(t)]);
    }
}

}  // namespace mtv
