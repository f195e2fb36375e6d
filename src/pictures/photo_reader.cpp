/*
 * Reads a photo at its fitted size. readFittedPhoto opens the file, decides the format from its
 * content, and sends JPEG through QImageReader with a scaled size set before decoding. Every other
 * format goes through the media layer's read and resample. Both paths compute the target with
 * targetSize and leave img empty on any failure.
 */
#include "pictures/photo_reader.h"

#include "base/gb18030.h"
#include "media/image_fit.h"
#include "media/picture_file.h"

#include <QImageReader>

namespace mtv {
namespace {

QSize targetSize(QSize picture, QSize box, FitScaling scaling) {
    // Under ShrinkOnly, a picture within the box on both sides keeps its size: 640 x 480 in 720 x
    // 576 stays 640 x 480. Everything else goes to fitInside.
    if (scaling == FitScaling::ShrinkOnly && picture.width() <= box.width() &&
        picture.height() <= box.height())
        return picture;
    return media::fitInside(picture, box);
}

bool rotatesQuarter(QImageIOHandler::Transformations t) {
    // With auto-transform on, a quarter turn swaps width and height. A stored 4000 x 3000 photo
    // becomes an upright 3000 x 4000.
    return t.testFlag(QImageIOHandler::TransformationRotate90);
}

// JPEG: the stored size is known from the header, so the decoder can be told
// the final size and pick its cheapest reduced scale.
bool readJpegFitted(QImageReader& reader, QSize box, FitScaling scaling, MclImage& img) {
    const QSize stored = reader.size();
    if (stored.isEmpty()) return false;
    const bool quarter = rotatesQuarter(reader.transformation());
    const QSize upright = quarter ? stored.transposed() : stored;
    const QSize target = targetSize(upright, box, scaling);
    if (target.isEmpty()) return false;
    // The code gives setScaledSize the size in the stored orientation, hence the transpose back.
    if (target != upright) reader.setScaledSize(quarter ? target.transposed() : target);
    QImage picture = reader.read();
    if (picture.isNull()) return false;
    // The decoder can return a size other than the one asked for, so the result is resampled to
    // the exact target.
    if (picture.size() != target)
        picture = picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return MclDIBToImg(img, picture.convertToFormat(QImage::Format_RGB32));
}

bool readThroughMediaLayer(const std::string& path, QSize box, FitScaling scaling, MclImage& img) {
    if (!MclSimpleReadImage(path, 0, img)) return false;
    int info[8] = {};
    // info[0] and info[1] are read as the picture's width and height.
    MclImgGetInfo(img, info);
    const QSize picture(info[0], info[1]);
    const QSize target = targetSize(picture, box, scaling);
    if (target.isEmpty()) return false;
    // A picture already at its target is not resampled.
    return target == picture || MclImgResample(img, target.width(), target.height());
}

}  // namespace

bool readFittedPhoto(const std::string& path, QSize box, FitScaling scaling, MclImage& img) {
    QFile file;
    if (!media::openPictureFile(path, file)) {
        // The pixels are reset so that a failed read leaves img empty, as the header promises.
        img.pixels = QImage();
        return false;
    }
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const bool ok = reader.format() == "jpeg" ? readJpegFitted(reader, box, scaling, img)
                                              : readThroughMediaLayer(path, box, scaling, img);
    if (!ok) img.pixels = QImage();
    return ok;
}

}  // namespace mtv
