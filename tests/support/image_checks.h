#pragma once
// Checks on drawn pictures shared by the drawing tests.
#include <QImage>
#include <QRect>

namespace mtv::test {

// The smallest rectangle holding every pixel that differs from `background`.
inline QRect changedArea(const QImage& image, QRgb background) {
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) area |= QRect(x, y, 1, 1);
    return area;
}

}  // namespace mtv::test
