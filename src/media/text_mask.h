#pragma once
// Coverage masks of drawn text and the steps that turn one glyph mask into
// outline and shadow masks.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace mtv::media {

// An 8-bit coverage mask (0 = nothing, 255 = full).
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> cover;

    Mask(int w, int h) : width(w), height(h), cover(size_t(w) * size_t(h), 0) {}
    uint8_t at(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height
                   ? 0
                   : cover[size_t(y) * size_t(width) + size_t(x)];
    }
    uint8_t& operator()(int x, int y) { return cover[size_t(y) * size_t(width) + size_t(x)]; }
};

// Grows the mask by one pixel in every direction (the outline ring plus the
// glyphs under it).
Mask dilatedByOne(const Mask& mask);

// The mask moved by (dx, dy) and blurred by a box of `radius` pixels (run
// twice, close to a soft Gaussian edge).
Mask shiftedAndBlurred(const Mask& mask, int dx, int dy, int radius);

// Every cover at or above half becomes full, the rest nothing.
void harden(Mask& mask);

}  // namespace mtv::media
