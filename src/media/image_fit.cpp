/*
 * Sizes and pixel conversions for placing pictures in frames. fitInside works out the largest size
 * of the same aspect, asRgb32 brings any format to RGB32, and fittedInto combines the two to
 * centre a resampled picture on a filled canvas.
 */
#include "media/image_fit.h"

#include "base/numbers.h"

#include <QPainter>

namespace mtv::media {

QSize fitInside(QSize picture, QSize box) {
    const int w = picture.width(), h = picture.height();
    const int W = box.width(), H = box.height();
    if (w <= 0 || h <= 0) return {};
    // For example, 640x480 in 720x576: 576/480 = 1.2 is greater than 720/640 = 1.125, so the width
    // is 720 and the height is 480*720/640 = 540. std::max keeps a very thin side at least 1
    // pixel.
    if (double(H) / h > double(W) / w) return {W, std::max(1, mulDiv(h, W, w))};
    return {std::max(1, mulDiv(w, H, h)), H};
}

QImage asRgb32(const QImage& image) {
    if (image.format() == QImage::Format_RGB32) return image;
    if (image.hasAlphaChannel()) {
        // Transparent parts show white, as picture viewers show them on paper.
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        return flat;
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage fittedInto(const QImage& picture, QSize box, uint32_t fillPixel) {
    const QSize fitted = fitInside(picture.size(), box);
    if (fitted == box && picture.size() == box) return asRgb32(picture);
    QImage canvas(box, QImage::Format_RGB32);
    canvas.fill(fillPixel);
    // A zero-sized picture gives only the filled canvas.
    if (fitted.isEmpty()) return canvas;
    const QImage scaled = picture.size() == fitted ? picture
                                                   : picture.scaled(fitted, Qt::IgnoreAspectRatio,
                                                                    Qt::SmoothTransformation);
    QPainter painter(&canvas);
    // An odd leftover pixel falls on the right or bottom edge.
    painter.drawImage((box.width() - fitted.width()) / 2, (box.height() - fitted.height()) / 2,
                      scaled);
    return canvas;
}

}  // namespace mtv::media
