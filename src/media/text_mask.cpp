/*
 * Glyph-mask steps for outline and shadow layers: dilation by a 3 x 3 maximum, a shift followed by
 * two rounds of separable box blur, and a threshold back to hard edges. Every read goes through
 * Mask::at, so pixels outside the mask count as empty.
 */
#include "media/text_mask.h"

#include <algorithm>

namespace mtv::media {
namespace {

// One box-blur pass along rows (horizontal) or columns, `radius` each side.
Mask boxPass(const Mask& in, int radius, bool horizontal) {
    Mask out(in.width, in.height);
    const int span = 2 * radius + 1;
    const int lines = horizontal ? in.height : in.width;
    const int length = horizontal ? in.width : in.height;
    const auto read = [&](int line, int i) { return horizontal ? in.at(i, line) : in.at(line, i); };
    for (int line = 0; line < lines; ++line) {
        int sum = 0;
        // Primes the window for position 0; reads before the start return 0.
        for (int i = -radius; i <= radius; ++i) sum += read(line, i);
        for (int i = 0; i < length; ++i) {
            const uint8_t value = uint8_t(sum / span);
            if (horizontal) out(i, line) = value;
            else out(line, i) = value;
            // Slides the window one step by adding the entering sample and dropping the leaving
            // one. With radius 1 (span 3), a lone 255 gives 85 at itself and at each neighbour.
            sum += read(line, i + radius + 1) - read(line, i - radius);
        }
    }
    return out;
}

}  // namespace

Mask dilatedByOne(const Mask& mask) {
    Mask out(mask.width, mask.height);
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            uint8_t best = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) best = std::max(best, mask.at(x + dx, y + dy));
            out(x, y) = best;
        }
    return out;
}

Mask shiftedAndBlurred(const Mask& mask, int dx, int dy, int radius) {
    Mask shifted(mask.width, mask.height);
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) shifted(x, y) = mask.at(x - dx, y - dy);
    if (radius <= 0) return shifted;
    Mask soft = std::move(shifted);
    for (int pass = 0; pass < 2; ++pass) soft = boxPass(boxPass(soft, radius, true), radius, false);
    return soft;
}

void harden(Mask& mask) {
    // 127 becomes 0, 128 becomes 255.
    for (auto& c : mask.cover) c = c >= 128 ? 255 : 0;
}

}  // namespace mtv::media
