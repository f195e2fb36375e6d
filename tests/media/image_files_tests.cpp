// Picture files: the formats photos come in, EXIF orientation, forged sizes,
// JPEG writing and the first picture of a clip.
#include "base/gb18030.h"
#include "media/mcl.h"
#include "pictures.h"
#include "support/media_fixtures.h"
#include "support/metafiles.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace mtv {
namespace {

namespace fs = std::filesystem;
using test::encoded;
using test::halves;
using test::pixelNear;
using test::putLong;
using test::putWord;
using test::readBytes;
using test::redLeftHalfMetafile;
using test::TempFolder;
using test::writeBytes;

// Paths go to the Mcl calls as UTF-8 text, which the Chinese file names rely on.
std::string text(const fs::path& p) { return utf8FromPath(p); }

// A JPEG of the picture carrying an EXIF orientation tag.
std::string jpegWithOrientation(const QImage& picture, int orientation) {
    const std::string jpeg = encoded(picture, "JPEG");
    std::string tiff = std::string("MM\0*\0\0\0\x08", 8) + std::string("\0\x01", 2) +
                       std::string("\x01\x12\0\x03\0\0\0\x01\0", 9) + char(orientation) +
                       std::string(6, '\0');
    const std::string payload = std::string("Exif\0\0", 6) + tiff;
    // A JPEG segment's length counts its own two length bytes, so two is added to the payload
    // size.
    const size_t length = payload.size() + 2;
    const std::string app1 =
        std::string("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + payload;
    // The APP1 segment goes straight after the two-byte start-of-image marker, ahead of the
    // encoder's own segments.
    return jpeg.substr(0, 2) + app1 + jpeg.substr(2);
}

// A BMP header claiming a picture of w x h, followed by a few bytes only.
std::string forgedBmp(int w, int h) {
    std::string out = "BM";
    // The file size field claims 54 + 16 = 70 bytes: the headers plus the 16 bytes appended at the
    // end, far short of what w x h pixels would need.
    putLong(out, 54 + 16);
    putLong(out, 0);
    putLong(out, 54);
    putLong(out, 40);
    putLong(out, uint32_t(w));
    putLong(out, uint32_t(h));
    putWord(out, 1);
    putWord(out, 24);
    // Six zero fields finish the 40-byte information header.
    for (int i = 0; i < 6; ++i) putLong(out, 0);
    return out + std::string(16, '\x7F');
}

// A real small JPEG whose frame header claims w x h.
std::string forgedJpeg(int w, int h) {
    std::string jpeg = encoded(halves(16, 16, Qt::red, Qt::blue), "JPEG");
    // The baseline frame header marker. After it come two length bytes and one precision byte,
    // then height and width as big-endian 16-bit values, so 60000 fits.
    const size_t sof = jpeg.find("\xFF\xC0");
    EXPECT_NE(sof, std::string::npos);
    jpeg[sof + 5] = char(h >> 8);
    jpeg[sof + 6] = char(h & 0xFF);
    jpeg[sof + 7] = char(w >> 8);
    jpeg[sof + 8] = char(w & 0xFF);
    return jpeg;
}

TEST(ImageFiles, ReadsEveryPhotoFormatByItsContent) {
    TempFolder folder;
    const QImage picture = halves(40, 30, Qt::red, Qt::blue);
    struct Case {
        const char* name;
        std::string bytes;
        QSize size;
        // The colour expected three quarters across; the metafile leaves white there.
        QColor right = Qt::blue;
        int sizeTolerance = 0;
    };
    const Case cases[] = {
        {"a.bmp", encoded(picture, "BMP"), {40, 30}},
        {"a.jpg", encoded(picture, "JPEG"), {40, 30}},
        {"相片.jpeg", encoded(picture, "JPEG"), {40, 30}},
        {"a.png", encoded(picture, "PNG"), {40, 30}},
        {"png-named.jpg", encoded(picture, "PNG"), {40, 30}},
        // Small metafiles are drawn to fill 720 x 576.
        {"a.wmf", redLeftHalfMetafile(), {720, 360}, Qt::white, 6},
    };
    // Each case is written under its own name and read back by content. A PNG named .jpg must
    // still load, and the pixels must come out as RGB32.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(folder / c.name, c.bytes);
        auto img = MclImgCreate();
        ASSERT_TRUE(MclSimpleReadImage(text(folder / c.name), 0, *img)) << MclGetErrorStr();
        const int w = img->pixels.width(), h = img->pixels.height();
        EXPECT_NEAR(w, c.size.width(), c.sizeTolerance);
        EXPECT_NEAR(h, c.size.height(), c.sizeTolerance);
        EXPECT_EQ(img->pixels.format(), QImage::Format_RGB32);
        // Checked a quarter and three quarters across the middle row, well clear of the colour
        // boundary.
        EXPECT_TRUE(pixelNear(img->pixels, w / 4, h / 2, Qt::red));
        EXPECT_TRUE(pixelNear(img->pixels, 3 * w / 4, h / 2, c.right));
    }
}

// Photos come out as viewers show them: the camera's orientation applied.
TEST(ImageFiles, AppliesTheExifOrientation) {
    TempFolder folder;
    const QImage picture = halves(40, 20, Qt::red, Qt::blue);
    struct Case {
        int orientation;
        QSize size;
        QPoint redAt, blueAt;
    };
    const Case cases[] = {
        {1, {40, 20}, {5, 10}, {35, 10}},
        {3, {40, 20}, {35, 10}, {5, 10}},  // turned half way
        {6, {20, 40}, {10, 5}, {10, 35}},  // turned a quarter clockwise
        {8, {20, 40}, {10, 35}, {10, 5}},  // turned a quarter anticlockwise
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        const fs::path file = folder / ("o" + std::to_string(c.orientation) + ".jpg");
        writeBytes(file, jpegWithOrientation(picture, c.orientation));
        auto img = MclImgCreate();
        ASSERT_TRUE(MclSimpleReadImage(text(file), 0, *img)) << MclGetErrorStr();
        ASSERT_EQ(img->pixels.size(), c.size);
        EXPECT_TRUE(pixelNear(img->pixels, c.redAt.x(), c.redAt.y(), Qt::red));
        EXPECT_TRUE(pixelNear(img->pixels, c.blueAt.x(), c.blueAt.y(), Qt::blue));
    }
}

TEST(ImageFiles, RefusesForgedHugeSizesButLoadsRealLargePhotos) {
    TempFolder folder;
    const std::pair<const char*, std::string> forged[] = {
        {"huge.bmp", forgedBmp(60000, 60000)},
        {"huge.jpg", forgedJpeg(60000, 60000)},
    };
    for (const auto& [name, bytes] : forged) {
        SCOPED_TRACE(name);
        writeBytes(folder / name, bytes);
        auto img = MclImgCreate();
        // The claimed size is refused from the header alone. The error names the file and the
        // claimed size, though neither file holds that many pixels.
        EXPECT_FALSE(MclSimpleReadImage(text(folder / name), 0, *img));
        EXPECT_EQ(MclGetError(), MclErrorTooLarge);
        EXPECT_NE(MclGetErrorStr().find(name), std::string::npos) << MclGetErrorStr();
        EXPECT_NE(MclGetErrorStr().find("60000 x 60000"), std::string::npos) << MclGetErrorStr();
    }

    const fs::path large = test::mediaFixture("photo-100mp.jpg");
    auto img = MclImgCreate();
    // 10000 x 10000 is a real picture of that size and must load whole. Its far corner pixel
    // proves the whole picture was decoded.
    ASSERT_TRUE(MclSimpleReadImage(text(large), 0, *img)) << MclGetErrorStr();
    EXPECT_EQ(img->pixels.size(), QSize(10000, 10000));
    EXPECT_TRUE(pixelNear(img->pixels, 9999, 9999, QColor(0x30, 0x70, 0xB0), 12));
}

TEST(ImageFiles, MissingOrDamagedFilesAreReportedAndLeaveTheImage) {
    TempFolder folder;
    writeBytes(folder / "noise.jpg", std::string(500, '\x55'));
    writeBytes(folder / "cut.jpg",
               encoded(halves(64, 64, Qt::red, Qt::blue), "JPEG").substr(0, 20));
    writeBytes(folder / "cut.wmf", redLeftHalfMetafile().substr(0, 40));
    struct Case {
        const char* name;
        int code;
    };
    const Case cases[] = {
        {"missing.jpg", MclErrorFileMissing},
        {"noise.jpg", MclErrorUnreadable},
        {"cut.jpg", MclErrorUnreadable},
        {"cut.wmf", MclErrorUnreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto img = MclImgCreate();
        // A 4 x 4 green picture before each read shows that a failed read leaves the image as it
        // was.
        MclDIBToImg(*img, halves(4, 4, Qt::green, Qt::green));
        EXPECT_FALSE(MclSimpleReadImage(text(folder / c.name), 0, *img));
        EXPECT_EQ(MclGetError(), c.code);
        EXPECT_NE(MclGetErrorStr().find(c.name), std::string::npos) << MclGetErrorStr();
        EXPECT_EQ(img->pixels.size(), QSize(4, 4));
    }
}

// A FIFO would block the read forever and /dev/zero never end: both are
// refused before anything is read, as is a file too large to be a picture.
TEST(ImageFiles, RefusesWhatIsNoPictureFileBeforeReadingIt) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "fifo.jpg").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder / "zero.bmp");
    fs::create_directory(folder / "folder.jpg");
    {
        // Sparse: it takes no room on the disk.
        std::ofstream huge(folder / "huge.wmf", std::ios::binary);
        huge << redLeftHalfMetafile();
    }
    // (256 << 20) + 1 is one byte past 256 MB, so the file is refused for its size, not its
    // content.
    fs::resize_file(folder / "huge.wmf", (uintmax_t(256) << 20) + 1);
    struct Case {
        const char* name;
        int code;
        const char* why;
    };
    const Case cases[] = {
        {"fifo.jpg", MclErrorUnreadable, "不是普通文件"},
        {"zero.bmp", MclErrorUnreadable, "不是普通文件"},
        {"folder.jpg", MclErrorUnreadable, "不是普通文件"},
        {"huge.wmf", MclErrorTooLarge, "文件超过 256 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto img = MclImgCreate();
        // Each refusal has its own code, and the error text names both the file and the reason.
        EXPECT_FALSE(MclSimpleReadImage(text(folder / c.name), 0, *img));
        EXPECT_EQ(MclGetError(), c.code);
        EXPECT_NE(MclGetErrorStr().find(c.name), std::string::npos) << MclGetErrorStr();
        EXPECT_NE(MclGetErrorStr().find(c.why), std::string::npos) << MclGetErrorStr();
    }
}

TEST(ImageFiles, WritesJpegAtomically) {
    TempFolder folder;
    auto img = MclImgCreate();
    MclDIBToImg(*img, halves(720, 480, Qt::red, Qt::blue));
    const fs::path out = folder / "照片.jpg";
    // The largest int as the size cap and 100 as the quality: the best quality the writer gives,
    // with no cap.
    ASSERT_TRUE(MclSimpleWriteImage(*img, text(out), 0x7FFFFFFF, 100.0)) << MclGetErrorStr();
    EXPECT_EQ(readBytes(out).substr(0, 2), "\xFF\xD8");
    auto back = MclImgCreate();
    ASSERT_TRUE(MclSimpleReadImage(text(out), 0, *back));
    EXPECT_EQ(back->pixels.size(), QSize(720, 480));
    EXPECT_TRUE(pixelNear(back->pixels, 100, 100, Qt::red, 8));
    // The written file must be the only entry in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1)
        << "no temporary file is left";

    // A size cap lowers the quality until the file fits.
    QImage noise(200, 200, QImage::Format_RGB32);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            noise.setPixel(x, y, uint32_t((x * 7919 + y * 104729) * 2654435761u) | 0xFF000000u);
    MclDIBToImg(*img, noise);
    ASSERT_TRUE(MclSimpleWriteImage(*img, text(folder / "best.jpg"), 0x7FFFFFFF, 100.0));
    const auto best = fs::file_size(folder / "best.jpg");
    // The cap is one third of the best-quality size, and the capped file must fit within it.
    ASSERT_TRUE(MclSimpleWriteImage(*img, text(folder / "capped.jpg"), int(best / 3), 100.0));
    EXPECT_LE(fs::file_size(folder / "capped.jpg"), best / 3);

    EXPECT_FALSE(
        MclSimpleWriteImage(*img, text(folder / "no-such-folder" / "x.jpg"), 0x7FFFFFFF, 100.0));
    EXPECT_EQ(MclGetError(), MclErrorCannotWrite);
    EXPECT_NE(MclGetErrorStr().find("x.jpg"), std::string::npos) << MclGetErrorStr();
    auto empty = MclImgCreate();
    // An image with no pixels is not written, and no file is created.
    EXPECT_FALSE(MclSimpleWriteImage(*empty, text(folder / "empty.jpg"), 0x7FFFFFFF, 100.0));
    EXPECT_FALSE(fs::exists(folder / "empty.jpg"));
}

TEST(ImageFiles, FirstPictureOfAClip) {
    struct Case {
        const char* fixture;
        QSize size;
    };
    for (const Case c : {Case{"clip-2s.mpg", {352, 288}}, Case{"clip-3s.avi", {320, 240}}}) {
        SCOPED_TRACE(c.fixture);
        auto img = MclImgCreate();
        // Both clips are read without a frame rate or duration given; the size comes from the clip
        // itself.
        ASSERT_TRUE(MclSimpleReadFirstImage(text(test::mediaFixture(c.fixture)), *img))
            << MclGetErrorStr();
        EXPECT_EQ(img->pixels.size(), c.size);
        // The test pattern's first picture is not a plain colour.
        EXPECT_NE(img->pixels.pixel(c.size.width() / 8, c.size.height() / 4),
                  img->pixels.pixel(c.size.width() * 7 / 8, c.size.height() / 4));
    }
    TempFolder folder;
    auto img = MclImgCreate();
    EXPECT_FALSE(MclSimpleReadFirstImage(text(folder / "none.avi"), *img));
    EXPECT_EQ(MclGetError(), MclErrorFileMissing);
    // A sound file has no picture, so it is unreadable rather than missing.
    EXPECT_FALSE(MclSimpleReadFirstImage(text(test::mediaFixture("tone-3s.mp3")), *img));
    EXPECT_EQ(MclGetError(), MclErrorUnreadable);
    EXPECT_NE(MclGetErrorStr().find("tone-3s.mp3"), std::string::npos) << MclGetErrorStr();
}

}  // namespace
}  // namespace mtv
