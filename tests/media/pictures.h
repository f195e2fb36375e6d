#pragma once
// Small pictures and pixel checks for the media layer's tests.
#include <QColor>
#include <QImage>
#include <string>

namespace mtv::test {

// A w x h RGB32 picture, its left half `left` and its right half `right`.
QImage halves(int w, int h, QColor left, QColor right);

// The picture encoded in a format Qt writes ("BMP", "JPEG", "PNG").
std::string encoded(const QImage& picture, const char* format, int quality = 95);

// True when every channel of the pixel at (x, y) is within `tolerance` of `expected`.
bool pixelNear(const QImage& image, int x, int y, QColor expected, int tolerance = 40);

}  // namespace mtv::test
