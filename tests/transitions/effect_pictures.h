#pragma once
// Small pictures and helpers for the effect and engine tests.
#include "transitions/effect_args.h"
#include "transitions/pixel_rows.h"
#include "transitions/style_table.h"
#include "transitions/transition_view.h"

#include <QImage>
#include <cstdint>
#include <set>

namespace mtv::test {

// A picture whose every pixel is a different colour, a different set for
// every tag: a pixel of one tag never equals a pixel of another.
inline QImage patternPicture(int width, int height, uint32_t tag) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t h = uint32_t(x) * 0x9E3779B1u ^ uint32_t(y) * 0x85EBCA77u;
            h ^= h >> 15;
            h *= 0x2C1B3C6Du;
            h ^= h >> 12;
            // The tag takes the top bits of red, so the sets of two tags never meet.
            const uint32_t colour = (h & 0x3FFFFFu) | ((tag & 3u) << 22);
            image.setPixel(x, y, 0xFF000000u | colour);
        }
    return image;
}

// A picture whose pixels name their column (blue, green) and row (red).
inline QImage coordinatePicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, 0xFF000000u | (uint32_t(y & 0xFF) << 16) | uint32_t(x & 0xFFFF));
    return image;
}
inline int columnOf(QRgb pixel) { return int(pixel & 0xFFFF); }
inline int rowOf(QRgb pixel) { return int((pixel >> 16) & 0xFF); }

inline QImage solidPicture(int width, int height, QRgb colour) {
    return filledPicture(width, height, colour);
}

// Runs effect `style` once, directly, on a copy of `outgoing`.
inline QImage runEffect(int style, const QImage& outgoing, const QImage& incoming, int progress,
                        uint32_t seed = 12345) {
    QImage screen = outgoing.copy();
    const QSize scaled = ProgressScaledSize(incoming.width(), incoming.height(), progress);
    const EffectArgs args{screen,         incoming,        incoming.width(), incoming.height(),
                          scaled.width(), scaled.height(), progress,         seed};
    StyleTable()[size_t(style - 1)].routine(args);
    return screen;
}

inline std::set<QRgb> coloursOf(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    return colours;
}

// How many pixels of `frame` equal the pixel of `picture` at the same place.
inline int pixelsFrom(const QImage& frame, const QImage& picture) {
    int same = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) same += frame.pixel(x, y) == picture.pixel(x, y);
    return same;
}

}  // namespace mtv::test
