// Picture files: reading photos and borders (bmp, jpg, png, wmf), writing
// pre-processed photos as JPEG.
#include "base/error.h"
#include "base/gb18030.h"
#include "base/text_lines.h"
#include "media/image_fit.h"
#include "media/mcl.h"
#include "media/mcl_error.h"
#include "media/picture_file.h"
#include "media/wmf_picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

namespace mtv {

using media::fail;
using media::inQuotes;

namespace {

// The largest picture decoded: 2^28 pixels, 1 GiB as RGB32. A 100-megapixel
// photo fits; a forged header of 60000 x 60000 does not.
constexpr int64_t kMaxPicturePixels = int64_t(1) << 28;
constexpr int kAllocationLimitMb = 1100;

std::string readerErrorText(QImageReader::ImageReaderError error) {
    switch (error) {
    case QImageReader::UnsupportedFormatError:
        return "不是可以识别的图片格式";
    case QImageReader::InvalidDataError:
        return "图片数据已损坏";
    case QImageReader::DeviceError:
        return "读取文件时出错";
    default:
        return "无法解码这张图片";
    }
}

std::string sizeText(QSize size) {
    return std::to_string(size.width()) + " x " + std::to_string(size.height());
}

bool refuseHuge(const std::string& path, QSize size) {
    return fail(MclErrorTooLarge, "图片" + inQuotes(path) + "太大，无法打开（" + sizeText(size) +
                                      " 像素；最多 " + std::to_string(kMaxPicturePixels / 1000000) +
                                      " 百万像素）");
}

bool tooLarge(QSize size) {
    return int64_t(size.width()) * int64_t(size.height()) > kMaxPicturePixels;
}

// The size a BMP header claims. Qt declines to report the size of a bitmap
// whose data cannot be there, yet the user should hear why it is refused.
QSize claimedBmpSize(const QByteArray& head) {
    if (head.size() < 26 || !head.startsWith("BM")) return {};
    const auto u16 = [&](int at) {
        return int(uint8_t(head[at])) | int(uint8_t(head[at + 1])) << 8;
    };
    const auto i32 = [&](int at) {
        return int32_t(uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16);
    };
    if (i32(14) == 12) return {u16(18), u16(20)};
    const int32_t height = i32(22);
    return {i32(18), height == INT32_MIN ? INT32_MAX : std::abs(height)};
}

}  // namespace

bool MclSimpleReadImage(const std::string& path, int /*flags*/, MclImage& img) {
    QFile file;
    if (!media::openPictureFile(path, file)) return false;

    const QByteArray head = file.peek(32);
    QImage picture;
    if (media::looksLikeWmf(head.toStdString())) {
        std::string why;
        picture = media::renderWmf(file.readAll().toStdString(), why);
        if (picture.isNull())
            return fail(MclErrorUnreadable, "无法读取图片" + inQuotes(path) + "：" + why);
    } else {
        QImageReader::setAllocationLimit(kAllocationLimitMb);
        QImageReader reader(&file);
        reader.setDecideFormatFromContent(true);
        // Photos come out upright, as viewers show them, whatever way the
        // camera was held.
        reader.setAutoTransform(true);
        QSize size = reader.size();
        if (!size.isValid()) size = claimedBmpSize(head);
        if (size.isValid() && tooLarge(size)) return refuseHuge(path, size);
        picture = reader.read();
        if (picture.isNull()) {
            return fail(MclErrorUnreadable,
                        "无法读取图片" + inQuotes(path) + "：" + readerErrorText(reader.error()));
        }
    }
    img.pixels = media::asRgb32(picture);
    return true;
}

// `maxBytes` caps the file's size: the quality steps down until the JPEG fits.
// 0x7FFFFFFF means no cap; `quality` 100 is the best.
bool MclSimpleWriteImage(const MclImage& img, const std::string& path, int maxBytes,
                         double quality) {
    if (img.pixels.isNull())
        return fail(MclErrorBadArgument, "无法把空白图像写入" + inQuotes(path));
    QByteArray bytes;
    for (int q = std::clamp(int(quality + 0.5), 1, 100);; q = std::max(1, q - 5)) {
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(q);
        if (!writer.write(img.pixels))
            return fail(MclErrorEncoder, "无法把" + inQuotes(path) + "编码为 JPEG 图片");
        if (maxBytes <= 0 || bytes.size() <= maxBytes || q == 1) break;
    }
    try {
        writeFileAtomically(pathFromUtf8(path),
                            std::string_view(bytes.constData(), size_t(bytes.size())));
    } catch (const Error& e) {
        return fail(MclErrorCannotWrite, e.what());
    }
    return true;
}

}  // namespace mtv
