#include "media/rgb_to_yuv.h"

#include <cstring>

namespace mtv::media {
namespace {

// 16-bit arithmetic throughout: every term fits, and the vector units
// multiply 16-bit lanes in one step on any x86-64.
inline uint16_t red(uint32_t p) { return uint16_t((p >> 16) & 0xFF); }
inline uint16_t green(uint32_t p) { return uint16_t((p >> 8) & 0xFF); }
inline uint16_t blue(uint32_t p) { return uint16_t(p & 0xFF); }

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define MTV_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define MTV_VECTOR_CLONES
#endif

MTV_VECTOR_CLONES
void lumaRow(const uint32_t* __restrict in, uint8_t* __restrict out, int width) {
    for (int x = 0; x < width; ++x) {
        const uint32_t p = in[x];
        // At most 56228: no overflow in 16 bits.
        const uint16_t sum = uint16_t(66 * red(p) + 129 * green(p) + 25 * blue(p) + 128);
        out[x] = uint8_t((sum >> 8) + 16);
    }
}

// Chroma of the pairs of columns of two rows (the same row twice for an odd
// last row), from the average of the four pixels.
MTV_VECTOR_CLONES
void chromaRow(const uint32_t* __restrict top, const uint32_t* __restrict bottom,
               uint8_t* __restrict u, uint8_t* __restrict v, int pairs) {
    for (int x = 0; x < pairs; ++x) {
        const uint32_t a = top[2 * x], b = top[2 * x + 1], c = bottom[2 * x], d = bottom[2 * x + 1];
        const int16_t r = int16_t((red(a) + red(b) + red(c) + red(d) + 2) >> 2);
        const int16_t g = int16_t((green(a) + green(b) + green(c) + green(d) + 2) >> 2);
        const int16_t bl = int16_t((blue(a) + blue(b) + blue(c) + blue(d) + 2) >> 2);
        // Each within +-28688: no overflow in 16 bits.
        u[x] = uint8_t((int16_t(-38 * r - 74 * g + 112 * bl + 128) >> 8) + 128);
        v[x] = uint8_t((int16_t(112 * r - 94 * g - 18 * bl + 128) >> 8) + 128);
    }
}

}  // namespace

namespace {

// Rows y and y + 1 (y alone for an odd last row) and their chroma row.
void convertRowPair(const uint8_t* rgb, int rgbStride, int width, int height, int y,
                    const YuvPlanes& out) {
    const auto row = [&](int r) {
        return reinterpret_cast<const uint32_t*>(rgb + int64_t(r) * rgbStride);
    };
    const int pairs = width / 2;
    const uint32_t* top = row(y);
    const uint32_t* bottom = y + 1 < height ? row(y + 1) : top;
    lumaRow(top, out.y + int64_t(y) * out.yStride, width);
    if (y + 1 < height) lumaRow(bottom, out.y + int64_t(y + 1) * out.yStride, width);
    uint8_t* u = out.u + int64_t(y / 2) * out.uStride;
    uint8_t* v = out.v + int64_t(y / 2) * out.vStride;
    chromaRow(top, bottom, u, v, pairs);
    if (width % 2) {
        // The odd last column pairs with itself.
        const uint32_t last[2] = {top[width - 1], top[width - 1]};
        const uint32_t lastBelow[2] = {bottom[width - 1], bottom[width - 1]};
        chromaRow(last, lastBelow, u + pairs, v + pairs, 1);
    }
}

}  // namespace

void rgb32ToYuv420(const uint8_t* rgb, int rgbStride, int width, int height, const YuvPlanes& out) {
    for (int y = 0; y < height; y += 2) convertRowPair(rgb, rgbStride, width, height, y, out);
}

void rgb32ToYuv420Changes(const uint8_t* rgb, const uint8_t* previous, int rgbStride, int width,
                          int height, const YuvPlanes& out) {
    const size_t rowBytes = size_t(width) * 4;
    const auto same = [&](int y) {
        const int64_t at = int64_t(y) * rgbStride;
        return std::memcmp(rgb + at, previous + at, rowBytes) == 0;
    };
    for (int y = 0; y < height; y += 2) {
        if (same(y) && (y + 1 >= height || same(y + 1))) continue;
        convertRowPair(rgb, rgbStride, width, height, y, out);
    }
}

}  // namespace mtv::media
