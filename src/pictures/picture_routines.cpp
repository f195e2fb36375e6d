/*
 * Builds frames from photos with the media layer. letterboxed reads a photo fitted into the frame
 * and pads it to W x H in the background colour, falling back to a plain frame when it cannot.
 * ComposeWithBorder lays a resampled border over that, with the colour at the border's centre
 * see-through. LoadFrameImage picks the border by mode. PreprocessPhoto writes the 720 x 576 copy
 * that records its source, which prepared_files later matches against.
 */
#include "pictures/picture_routines.h"

#include "base/app_random.h"
#include "base/gb18030.h"
#include "base/numbers.h"
#include "pictures/photo_reader.h"
#include "pictures/prepared_files.h"

namespace mtv {
namespace {

// These are the largest int as the write size limit and the top JPEG quality, passed to
// MclSimpleWriteImage.
constexpr int WriteMaxBytes = 0x7FFFFFFF;
constexpr double WriteBestQuality = 100.0;

QImage plainFrame(int width, int height, ColourValue background) {
    QImage frame(width, height, QImage::Format_RGB32);
    frame.fill(pixelOf(background));
    return frame;
}

// The photo fitted into the frame and letterboxed in the background colour.
QImage letterboxed(const std::string& photo, FitScaling scaling, int width, int height,
                   ColourValue background, bool* readOk = nullptr) {
    MclImageHandle img = MclImgCreate();
    const bool ok = readFittedPhoto(photo, QSize(width, height), scaling, *img);
    if (readOk) *readOk = ok;
    // A failed read or pad gives a frame of only the background colour, at the requested size.
    if (!ok || !MclImgResampleToFit(*img, width, height, -1, resolveColour(background)))
        return plainFrame(width, height, background);
    QImage bitmap = MclImgToDIB(*img);
    MclImgFree(img);
    return bitmap;
}

// An entry ending in '/' has no file name. An empty line in the list file gives the folder path
// plus "/", so that border is skipped.
bool hasFileName(const std::string& path) { return !path.empty() && path.back() != '/'; }

}  // namespace

bool LoadFittedPicture(const std::string& path, QImage& bitmap, int width, int height,
                       ColourValue background) {
    bool ok = false;
    // Shrinking here leaves the letterboxing to the media layer, which treats
    // a picture that fits the frame as it likes; big photos only decode smaller.
    bitmap = letterboxed(path, FitScaling::ShrinkOnly, width, height, background, &ok);
    return ok;
}

bool PreprocessPhoto(const std::string& source, const std::string& target,
                     const PendingWork& pending) {
    MclImageHandle img = MclImgCreate();
    const bool read = readFittedPhoto(source, QSize(PreprocessBoxWidth, PreprocessBoxHeight),
                                      FitScaling::GrowOrShrink, *img);
    // pending runs after the read whether or not it succeeded, and before the write.
    if (pending) pending();
    // The copy names its photo, so that a look-up never takes another photo's copy.
    if (read) img->pixels.setText(PreparedSourceKey, qs(preparedSourceRecord(source)));
    // Nothing is written when the read failed, so the result is false without touching target.
    const bool written = read && MclSimpleWriteImage(*img, target, WriteMaxBytes, WriteBestQuality);
    MclImgFree(img);
    return written;
}

void drawWithCentreTransparency(QImage& bitmap, const QImage& overlay) {
    if (overlay.isNull() || bitmap.isNull()) return;
    const QImage over = overlay.convertToFormat(QImage::Format_RGB32);
    if (bitmap.format() != QImage::Format_RGB32)
        bitmap = bitmap.convertToFormat(QImage::Format_RGB32);
    // The centre is rounded half to even: width 5 gives 2.5, so column 2; width 7 gives 3.5, so
    // column 4.
    const int cx = int(roundHalfEven(over.width() / 2.0));
    const int cy = int(roundHalfEven(over.height() / 2.0));
    // Only the RGB bits are compared; alpha is masked off on both sides.
    const QRgb key =
        over.pixel(std::min(cx, over.width() - 1), std::min(cy, over.height() - 1)) & 0xFFFFFFu;
    // Only the area both images cover is drawn; the rest of bitmap keeps the photo.
    const int w = std::min(bitmap.width(), over.width());
    const int h = std::min(bitmap.height(), over.height());
    for (int y = 0; y < h; ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(over.constScanLine(y));
        QRgb* to = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // Copied border pixels are made fully opaque.
            if ((from[x] & 0xFFFFFFu) != key) to[x] = from[x] | 0xFF000000u;
        }
    }
}

QImage ComposeWithBorder(const std::string& photo, const std::string& border, int width, int height,
                         ColourValue background) {
    QImage bitmap = letterboxed(photo, FitScaling::ShrinkOnly, width, height, background);
    if (!hasFileName(border)) return bitmap;
    MclImageHandle img = MclImgCreate();
    // A border that cannot be read or resampled leaves the letterboxed photo as it is.
    if (MclSimpleReadImage(border, 0, *img) && MclImgResample(*img, width, height))
        drawWithCentreTransparency(bitmap, MclImgToDIB(*img));
    MclImgFree(img);
    return bitmap;
}

void LoadFrameImage(BorderMode mode, const std::string& photo, const std::string& border, int width,
                    int height, MclImage& image, ColourValue background,
                    const std::vector<std::string>& borderPaths) {
    if (mode == BorderMode::None) {
        // Without a border the photo may grow to fill the frame. ComposeWithBorder only shrinks.
        MclDIBToImg(image, letterboxed(photo, FitScaling::GrowOrShrink, width, height, background));
        return;
    }
    std::string chosen = border;
    if (mode == BorderMode::Random) {
        // The draw happens even with no borders, so the generator's sequence
        // does not depend on the library's size.
        const int32_t position = appRandom().below(int32_t(borderPaths.size()));
        // position is used only when the library has paths; with none, the border path is empty
        // and the photo is left alone.
        chosen = borderPaths.empty() ? std::string() : borderPaths[size_t(position)];
    }
    MclDIBToImg(image, ComposeWithBorder(photo, chosen, width, height, background));
}

}  // namespace mtv
