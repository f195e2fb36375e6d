/*
 * Helpers for the media tests: build a picture split into two colours, encode a picture in memory
 * with Qt's image writers, and compare one pixel's red, green and blue with a colour.
 */
#include "pictures.h"

#include <QBuffer>
#include <QImageWriter>
#include <cstdlib>

namespace mtv::test {

QImage halves(int w, int h, QColor left, QColor right) {
    QImage picture(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) picture.setPixelColor(x, y, x < w / 2 ? left : right);
    return picture;
}

std::string encoded(const QImage& picture, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.write(picture);
    return bytes.toStdString();
}

bool pixelNear(const QImage& image, int x, int y, QColor expected, int tolerance) {
    // Coordinates outside the image count as a mismatch instead of reading past it. Alpha is not
    // compared.
    if (!image.valid(x, y)) return false;
    const QColor c = image.pixelColor(x, y);
    return std::abs(c.red() - expected.red()) <= tolerance &&
           std::abs(c.green() - expected.green()) <= tolerance &&
           std::abs(c.blue() - expected.blue()) <= tolerance;
}

}  // namespace mtv::test
