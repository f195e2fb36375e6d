#pragma once
// Direct access to the 32-bit pixel rows of a Format_RGB32 picture (bytes B,
// G, R, X in memory).
#include <QImage>
#include <cstdint>

namespace mtv {

struct PixelRows {
    uint32_t* base;
    qsizetype stride;  // in pixels
    int width, height;
    uint32_t* row(int y) const { return base + y * stride; }
};

struct ConstPixelRows {
    const uint32_t* base;
    qsizetype stride;
    int width, height;
    const uint32_t* row(int y) const { return base + y * stride; }
};

inline PixelRows pixelRows(QImage& image) {
    return {reinterpret_cast<uint32_t*>(image.bits()), image.bytesPerLine() / 4, image.width(),
            image.height()};
}

inline ConstPixelRows pixelRows(const QImage& image) {
    return {reinterpret_cast<const uint32_t*>(image.constBits()), image.bytesPerLine() / 4,
            image.width(), image.height()};
}

// An RGB32 picture of the given size, every pixel `fill`.
inline QImage filledPicture(int width, int height, uint32_t fill) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

}  // namespace mtv
