// The picture routines: pre-processed copies, fitted previews, borders laid
// over photos, and the generator's frame in each border mode.
#include "base/app_random.h"
#include "base/gb18030.h"
#include "pictures/picture_fixtures.h"
#include "pictures/picture_routines.h"
#include "support/metafiles.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace mtv {
namespace {

using test::pixelNear;
using test::QuarterColours;

// The same colour in two forms: the ColourValue is passed to the routines, and the QColor is used
// in pixel checks.
const ColourValue Background = rgbColour(0, 155, 255);
const QColor BackgroundColour(0, 155, 255);

// Each test gets its own temporary folder. `out` names the copy that pre-processing writes, read
// back from folder / "out.jpg".
struct Routines : ::testing::Test {
    test::TempFolder folder;
    std::string out = utf8FromPath(folder / "out.jpg");

    // The corners of the picture's content: each should show its quarter's colour.
    static void expectQuarters(const QImage& image, QRect content) {
        // The 3-pixel inset keeps samples off the content's edges and off the quarter boundaries,
        // where resampling or JPEG compression blend neighbouring colours. QRect::right() is left
        // + width - 1.
        const int l = content.left() + 3, r = content.right() - 3, t = content.top() + 3,
                  b = content.bottom() - 3;
        EXPECT_TRUE(pixelNear(image, l, t, QuarterColours[0]));
        EXPECT_TRUE(pixelNear(image, r, t, QuarterColours[1]));
        EXPECT_TRUE(pixelNear(image, l, b, QuarterColours[2]));
        EXPECT_TRUE(pixelNear(image, r, b, QuarterColours[3]));
    }
};

// Each size follows the fit rule into 720 x 576. 3000 x 2000 gives 720 x 480, 400 x 600 gives 384
// x 576, and 200 x 160 has the box's own 5:4 ratio, so it fills the box.
TEST_F(Routines, PreprocessingFitsEveryPhotoInto720By576) {
    const struct {
        const char* name;
        const char* format;
        QSize photo, stored;
    } cases[] = {
        {"wide.jpg", "JPEG", {3000, 2000}, {720, 480}},  // large JPEG: decoded at reduced scale
        {"tall.bmp", "BMP", {400, 600}, {384, 576}},     // small: enlarged
        {"holiday", "PNG", {200, 160}, {720, 576}},      // no extension, decided by content
        {"exact.jpg", "JPEG", {720, 576}, {720, 576}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string photo = test::savePicture(
            folder / c.name, test::quarters(c.photo.width(), c.photo.height()), c.format);
        // Every case writes to the same `out`, so each pass overwrites the previous copy.
        ASSERT_TRUE(PreprocessPhoto(photo, out));
        const QImage stored = test::loadPicture(folder / "out.jpg");
        EXPECT_EQ(stored.size(), c.stored);
        expectQuarters(stored, stored.rect());
    }
}

TEST_F(Routines, PreprocessingTurnsACameraPhotoUpright) {
    const std::string photo =
        test::saveJpegTurnedClockwise(folder / "turned.jpg", test::quarters(1200, 600));
    // Turned upright, the 1200 x 600 picture stands 600 x 1200; fitted to 576 high it becomes 288
    // x 576.
    ASSERT_TRUE(PreprocessPhoto(photo, out));
    const QImage stored = test::loadPicture(folder / "out.jpg");
    EXPECT_EQ(stored.size(), QSize(288, 576));
    // Turned clockwise: the stored top-left corner is now the top-right one.
    EXPECT_TRUE(pixelNear(stored, stored.width() - 4, 4, QuarterColours[0]));
    // The upright top-left corner shows what was stored at the bottom-left: blue.
    EXPECT_TRUE(pixelNear(stored, 4, 4, QuarterColours[2]));
}

TEST_F(Routines, AnUnreadablePhotoWritesNothing) {
    test::writeBytes(folder / "junk.jpg", "not a picture at all");
    const std::string cut = test::encoded(test::quarters(64, 64), "JPEG").substr(0, 20);
    test::writeBytes(folder / "cut.jpg", cut);
    // A metafile that kills libwmf when it draws it in the calling process.
    test::writeBytes(folder / "evil.wmf",
                     test::bitmapRecordMetafile(test::BitmapRecord::DibPatternBrush, 12));
    // A FIFO would block the reader for ever.
    ASSERT_EQ(::mkfifo((folder / "fifo.jpg").c_str(), 0600), 0);
    // Each input must be refused and leave no out.jpg behind. missing.jpg does not exist at all.
    for (const char* name : {"junk.jpg", "cut.jpg", "missing.jpg", "evil.wmf", "fifo.jpg"}) {
        EXPECT_FALSE(PreprocessPhoto(utf8FromPath(folder / name), out)) << name;
        EXPECT_FALSE(std::filesystem::exists(folder / "out.jpg")) << name;
    }
    // Calling again makes the metafile the most recent failure, so the error text checked below is
    // its reason.
    EXPECT_FALSE(PreprocessPhoto(utf8FromPath(folder / "evil.wmf"), out));
    EXPECT_NE(MclGetErrorStr().find("无法读取图片"), std::string::npos) << MclGetErrorStr();
}

TEST_F(Routines, PendingWorkRunsWhileAPhotoIsPreprocessed) {
    const std::string photo = test::savePicture(folder / "a.png", test::quarters(40, 30), "PNG");
    int runs = 0;
    // The callback runs exactly once while this photo is pre-processed.
    ASSERT_TRUE(PreprocessPhoto(photo, out, [&] { ++runs; }));
    EXPECT_EQ(runs, 1);
}

TEST_F(Routines, AFittedPictureIsLetterboxedInTheBackground) {
    const std::string photo =
        test::savePicture(folder / "wide.jpg", test::quarters(2000, 1000), "JPEG");
    QImage bitmap;
    // 2000 x 1000 fitted into 320 x 240 becomes 320 x 160, leaving 40-pixel background bands above
    // and below.
    ASSERT_TRUE(LoadFittedPicture(photo, bitmap, 320, 240, Background));
    EXPECT_EQ(bitmap.size(), QSize(320, 240));
    EXPECT_TRUE(
        pixelNear(bitmap, 160, 10, BackgroundColour, 2));  // band above the 320 x 160 picture
    expectQuarters(bitmap, QRect(0, 40, 320, 160));

    EXPECT_FALSE(
        LoadFittedPicture(utf8FromPath(folder / "missing.jpg"), bitmap, 320, 240, Background));
    // A failed load still leaves a bitmap of the requested size, filled exactly with the
    // background colour.
    EXPECT_EQ(bitmap.size(), QSize(320, 240));
    EXPECT_TRUE(pixelNear(bitmap, 160, 120, BackgroundColour, 0));
}

TEST_F(Routines, TheBorderIsSeeThroughWhereverItHasItsCentreColour) {
    const std::string photo =
        test::savePicture(folder / "p.png", test::solid(400, 300, Qt::green), "PNG");
    // At the frame's own size, so no resampling blurs the speck.
    QImage frame = test::framed(400, 300, 40, Qt::red, Qt::white);
    frame.setPixelColor(10, 10, Qt::white);  // a white speck in the frame shows the photo too
    const std::string border = test::savePicture(folder / "frame.png", frame, "PNG");

    // The border is the frame's own size, and its centre pixel, white, is the see-through key.
    const QImage composed = ComposeWithBorder(photo, border, 400, 300, Background);
    ASSERT_EQ(composed.size(), QSize(400, 300));
    EXPECT_TRUE(pixelNear(composed, 200, 150, Qt::green, 0));
    EXPECT_TRUE(pixelNear(composed, 2, 150, Qt::red, 0));
    // The speck has the key colour, so the photo shows through there, while its right-hand
    // neighbour stays red.
    EXPECT_TRUE(pixelNear(composed, 10, 10, Qt::green, 0));
    EXPECT_TRUE(pixelNear(composed, 11, 10, Qt::red, 0));
}

TEST_F(Routines, WithoutAUsableBorderThePhotoStandsAlone) {
    const std::string photo =
        test::savePicture(folder / "p.png", test::solid(200, 100, Qt::green), "PNG");
    const std::string folderOnly = utf8FromPath(folder.path()) + "/";
    // None of these is usable: an empty path, a bare folder path such as an empty list entry
    // yields, and a missing file. Each leaves the 200 x 100 photo fitted alone as 320 x 160, with
    // 40-pixel bands.
    for (const std::string& border : {std::string(), folderOnly, folderOnly + "missing.png"}) {
        const QImage composed = ComposeWithBorder(photo, border, 320, 240, Background);
        EXPECT_TRUE(pixelNear(composed, 160, 120, Qt::green, 0)) << border;
        EXPECT_TRUE(pixelNear(composed, 160, 5, BackgroundColour, 0)) << border;  // letterbox band
    }
}

// The key sits at half the width and half the height, rounded half to even. 5 / 2 = 2.5 gives 2, 7
// / 2 = 3.5 gives 4, 1 / 2 = 0.5 gives 0, and 3 / 2 = 1.5 gives 2.
TEST(CentreTransparency, TheKeyIsTheCentrePixelWithHalvesRoundedToEven) {
    const struct {
        int w, h, keyX, keyY;
    } cases[] = {{5, 3, 2, 2}, {7, 5, 4, 2}, {4, 4, 2, 2}, {1, 1, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        QImage overlay(c.w, c.h, QImage::Format_RGB32);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                overlay.setPixel(x, y, qRgb(x * 30, y * 30, 77));  // all different
        QImage bitmap = test::solid(c.w, c.h, Qt::black);
        drawWithCentreTransparency(bitmap, overlay);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const bool key = x == c.keyX && y == c.keyY;
                // At the key, the bitmap keeps its own black; everywhere else the overlay pixel is
                // copied.
                EXPECT_EQ(bitmap.pixel(x, y), key ? qRgb(0, 0, 0) : overlay.pixel(x, y))
                    << x << "," << y;
            }
    }
}

// Supplies a 360 x 240 quartered photo and two 720 x 576 borders with 20-pixel bands, red and
// blue. load draws the frame into the image handle and converts the result to a QImage.
struct FrameImage : Routines {
    std::string prepared =
        test::savePicture(folder / "prepared.jpg", test::quarters(360, 240), "JPEG");
    std::string redBorder =
        test::savePicture(folder / "red.png", test::framed(720, 576, 20, Qt::red), "PNG");
    std::string blueBorder =
        test::savePicture(folder / "blue.png", test::framed(720, 576, 20, Qt::blue), "PNG");
    MclImageHandle image = MclImgCreate();

    QImage load(BorderMode mode, const std::string& border,
                const std::vector<std::string>& paths = {}) {
        // `border` is the photo's own assigned border; `paths` is the list that random mode
        // chooses from.
        LoadFrameImage(mode, prepared, border, 720, 576, *image, Background, paths);
        return MclImgToDIB(*image);
    }
};

// In this mode the red border is ignored. 360 x 240 scales up to 720 x 480, and (576 - 480) / 2
// gives the 48-pixel bands.
TEST_F(FrameImage, WithoutBordersThePhotoIsFittedUpOrDown) {
    const QImage frame = load(BorderMode::None, redBorder);
    ASSERT_EQ(frame.size(), QSize(720, 576));
    EXPECT_TRUE(
        pixelNear(frame, 360, 20, BackgroundColour, 2));  // 720 x 480 between two 48-pixel bands
    expectQuarters(frame, QRect(0, 48, 720, 480));
}

TEST_F(FrameImage, EachPhotoKeepsItsOwnBorderAsAssigned) {
    // The assigned red border is used, not the blue one in the list.
    const QImage frame = load(BorderMode::AsAssigned, redBorder, {blueBorder});
    EXPECT_TRUE(pixelNear(frame, 5, 300, Qt::red, 0));
    expectQuarters(frame, QRect(20, 68, 680, 440));  // inside the frame band
}

TEST_F(FrameImage, RandomModeDrawsTheBorderFromTheApplicationGenerator) {
    // PreserveAppRandom saves the application generator and restores it when the test ends.
    PreserveAppRandom keep;
    const std::vector<std::string> paths{redBorder, blueBorder};
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        appRandom().setSeed(seed);
        AppRandom expected(seed);
        // A fresh generator with the same seed predicts the draw: 0 picks red and 1 picks blue.
        const QColor colour = expected.below(2) == 0 ? Qt::red : Qt::blue;
        EXPECT_TRUE(pixelNear(load(BorderMode::Random, redBorder, paths), 5, 300, colour, 0))
            << seed;
        // The seeds must match, so the application generator advanced by exactly one draw of
        // below(2).
        EXPECT_EQ(appRandom().seed(), expected.seed());
    }
    // No borders at all: a plain photo, and the draw still happens.
    appRandom().setSeed(9);
    AppRandom expected(9);
    // With an empty list, the routine still draws below(0) once, so the generator advances exactly
    // as this expected draw does.
    expected.below(0);
    EXPECT_TRUE(pixelNear(load(BorderMode::Random, redBorder, {}), 360, 20, BackgroundColour, 2));
    EXPECT_EQ(appRandom().seed(), expected.seed());
}

}  // namespace
}  // namespace mtv
