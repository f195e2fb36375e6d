// Images in memory: creation, copies, conversion to and from the program's
// bitmaps, resampling and drawing.
#include "media/image_fit.h"
#include "media/mcl.h"
#include "media/mcl_error.h"

#include <QPainter>

namespace mtv {

using media::fail;

MclImageHandle MclImgCreate() { return std::make_unique<MclImage>(); }

void MclImgFree(MclImageHandle& img) { img.reset(); }
void MclFree(MclImageHandle& img) { img.reset(); }

// Copies share the pixels until one side is drawn on (QImage's implicit
// sharing), which keeps a copy per still frame cheap.
bool MclImgCopy(MclImage& dst, const MclImage& src) {
    dst.pixels = src.pixels;
    return true;
}

QImage MclImgToDIB(const MclImage& img) { return img.pixels; }

bool MclDIBToImg(MclImage& img, const QImage& bitmap) {
    if (bitmap.isNull()) {
        img.pixels = QImage();
        return fail(MclErrorBadArgument, "要取用的位图是空白的");
    }
    img.pixels = media::asRgb32(bitmap);
    return true;
}

void MclImgShowInRect(const MclImage& img, QPainter& dc, int x, int y, int w, int h,
                      int /*flags*/) {
    if (img.pixels.isNull() || w <= 0 || h <= 0) return;
    dc.save();
    dc.setRenderHint(QPainter::SmoothPixmapTransform);
    dc.drawImage(QRect(x, y, w, h), img.pixels);
    dc.restore();
}

bool MclImgResample(MclImage& img, int w, int h) {
    if (img.pixels.isNull()) return fail(MclErrorBadArgument, "无法缩放空白图像");
    if (w <= 0 || h <= 0)
        return fail(MclErrorBadArgument,
                    "无法缩放到 " + std::to_string(w) + " x " + std::to_string(h));
    if (img.pixels.size() != QSize(w, h))
        img.pixels = img.pixels.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    img.pixels = media::asRgb32(img.pixels);
    return true;
}

// Every mode places the fitted picture in the centre; -1 is the one callers use.
bool MclImgResampleToFit(MclImage& img, int w, int h, int /*mode*/, ColourValue fill) {
    if (img.pixels.isNull()) return fail(MclErrorBadArgument, "无法缩放空白图像");
    if (w <= 0 || h <= 0)
        return fail(MclErrorBadArgument,
                    "无法把图像放进 " + std::to_string(w) + " x " + std::to_string(h));
    img.pixels = media::fittedInto(img.pixels, QSize(w, h), pixelOf(fill));
    return true;
}

// width, height, bits per pixel, bytes per row; the other four are 0.
bool MclImgGetInfo(const MclImage& img, int info[8]) {
    std::fill(info, info + 8, 0);
    if (img.pixels.isNull()) return fail(MclErrorBadArgument, "图像是空白的");
    info[0] = img.pixels.width();
    info[1] = img.pixels.height();
    info[2] = img.pixels.depth();
    info[3] = int(img.pixels.bytesPerLine());
    return true;
}

}  // namespace mtv
