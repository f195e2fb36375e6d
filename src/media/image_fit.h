#pragma once
// Sizes and pixel copies shared by the image operations and the converter.
#include <QImage>
#include <QSize>

namespace mtv::media {

// The largest size of the w x h aspect that fits in W x H: W wide when H/h >
// W/w, else H high; the other side is MulDiv-rounded.
QSize fitInside(QSize picture, QSize box);

// `picture` fitted undistorted into a box of `box` size, centred, the rest in
// `fillPixel` (0xFFRRGGBB). The picture is resampled smoothly unless it
// already has the fitted size.
QImage fittedInto(const QImage& picture, QSize box, uint32_t fillPixel);

// The image as RGB32 (a shallow copy when it already is).
QImage asRgb32(const QImage& image);

}  // namespace mtv::media
