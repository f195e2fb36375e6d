#pragma once
// Opening a photo or border file: refused before any read when it is no
// regular file (a FIFO would block the reader, /dev/zero never end) or too
// large to be a picture.
#include <QFile>
#include <cstdint>
#include <string>

namespace mtv::media {

// No photo or border file comes near this; a larger one is not read at all.
inline constexpr int64_t kMaxPictureFileBytes = int64_t(256) << 20;

// Opens `path` (UTF-8) for reading into `file`. False with the media layer's
// error set (MclErrorFileMissing, MclErrorUnreadable or MclErrorTooLarge) and
// a message naming the file when it cannot be, or may not be, read.
bool openPictureFile(const std::string& path, QFile& file);

}  // namespace mtv::media
