#pragma once
// Small pictures for the picture routines' tests: solid and quartered
// photos, framed borders, files in the formats photos come in.
#include "media/pictures.h"

#include <QColor>
#include <QImage>
#include <filesystem>
#include <string>

namespace mtv::test {

QImage solid(int w, int h, QColor colour);

// Top-left red, top-right green, bottom-left blue, bottom-right yellow:
// shows where each corner of a photo ended up.
QImage quarters(int w, int h);
inline const QColor QuarterColours[4] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};

// A border picture: `frame` around, `band` pixels wide, the see-through
// `window` colour inside.
QImage framed(int w, int h, int band, QColor frame, QColor window = Qt::white);

// Writes the picture to `file` in `format` ("BMP", "JPEG", "PNG"); returns
// the file's path as a UTF-8 text.
std::string savePicture(const std::filesystem::path& file, const QImage& picture,
                        const char* format);

// A JPEG whose EXIF orientation says "turn 90 degrees clockwise to view".
std::string saveJpegTurnedClockwise(const std::filesystem::path& file, const QImage& stored);

// The picture in a file, as RGB32.
QImage loadPicture(const std::filesystem::path& file);

}  // namespace mtv::test
