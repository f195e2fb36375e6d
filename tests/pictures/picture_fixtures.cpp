/*
 * Builds small test pictures by painting with Qt, then writes them with encoded and writeBytes.
 * The save helpers return the file's path through utf8FromPath, so tests can hand it straight to
 * routines that take UTF-8 paths. loadPicture reads a file back in one fixed format, so pixel
 * comparisons do not depend on how the file was decoded.
 */
#include "pictures/picture_fixtures.h"

#include "base/gb18030.h"
#include "support/temp_folder.h"

#include <QPainter>

namespace mtv::test {

QImage solid(int w, int h, QColor colour) {
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

QImage quarters(int w, int h) {
    QImage picture(w, h, QImage::Format_RGB32);
    QPainter p(&picture);
    // The right and bottom quarters take w - w / 2 and h - h / 2, so with odd sizes every pixel is
    // painted. For w = 5, the left quarters are 2 columns wide and the right ones 3.
    p.fillRect(0, 0, w / 2, h / 2, QuarterColours[0]);
    p.fillRect(w / 2, 0, w - w / 2, h / 2, QuarterColours[1]);
    p.fillRect(0, h / 2, w / 2, h - h / 2, QuarterColours[2]);
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, QuarterColours[3]);
    return picture;
}

QImage framed(int w, int h, int band, QColor frame, QColor window) {
    QImage picture = solid(w, h, frame);
    QPainter p(&picture);
    p.fillRect(band, band, w - 2 * band, h - 2 * band, window);
    return picture;
}

std::string savePicture(const std::filesystem::path& file, const QImage& picture,
                        const char* format) {
    writeBytes(file, encoded(picture, format));
    return utf8FromPath(file);
}

std::string saveJpegTurnedClockwise(const std::filesystem::path& file, const QImage& stored) {
    // APP1 "Exif": a big-endian TIFF header and one IFD entry, Orientation = 6.
    const unsigned char exif[] = {0xFF, 0xE1, 0x00, 0x22, 'E',  'x',  'i',  'f',  0x00,
                                  0x00, 'M',  'M',  0x00, 0x2A, 0x00, 0x00, 0x00, 0x08,
                                  0x00, 0x01, 0x01, 0x12, 0x00, 0x03, 0x00, 0x00, 0x00,
                                  0x01, 0x00, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    std::string jpeg = encoded(stored, "JPEG");
    // The segment ends up ahead of every segment the encoder wrote, where readers look for the
    // EXIF orientation.
    jpeg.insert(2, reinterpret_cast<const char*>(exif),
                sizeof exif);  // right after the start-of-image marker
    writeBytes(file, jpeg);
    return utf8FromPath(file);
}

QImage loadPicture(const std::filesystem::path& file) {
    // The result is RGB32, so it compares against solid and quarters pictures pixel for pixel.
    return QImage(qs(utf8FromPath(file))).convertToFormat(QImage::Format_RGB32);
}

}  // namespace mtv::test
