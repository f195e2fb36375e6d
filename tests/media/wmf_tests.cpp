// Metafiles drawn by the helper program in a child process: normal ones as
// libwmf draws them in-process, forged ones that crash, hang or drag out
// libwmf refused with a reason, and a misbehaving helper costing only the
// picture.
#include "media/wmf_drawing.h"
#include "media/wmf_picture.h"
#include "support/metafiles.h"
#include "support/temp_folder.h"

#include <QImage>
#include <filesystem>
#include <gtest/gtest.h>

namespace mtv {
namespace {

namespace fs = std::filesystem;
using media::drawWmfAsPng;
using media::renderWmf;
using media::WmfFailure;
using test::BitmapRecord;

QImage decodedPng(const std::string& png) {
    return QImage::fromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG");
}

TEST(WmfPicture, ANormalMetafileComesOutAsLibwmfDrawsIt) {
    const std::pair<const char*, std::string> cases[] = {
        {"red left half", test::redLeftHalfMetafile()},
        {"clip art", test::clipArtMetafile(60)},
        {"bitmap pattern brush", test::bitmapRecordMetafile(BitmapRecord::DibPatternBrush, 40)},
        {"stretched bitmap", test::bitmapRecordMetafile(BitmapRecord::StretchDib, 40)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        std::string why;
        const QImage isolated = renderWmf(bytes, why);
        ASSERT_FALSE(isolated.isNull()) << why;
        const media::WmfDrawing inProcess = drawWmfAsPng(bytes);
        ASSERT_EQ(inProcess.failure, WmfFailure::None);
        EXPECT_EQ(isolated, decodedPng(inProcess.png));
    }
}

// Without the checks these kill the process (a 12-byte bitmap header) or
// never return (0, 1, 5, 15, 39).
TEST(WmfPicture, ForgedBitmapHeadersAreRefusedWithAReason) {
    for (const BitmapRecord kind : {BitmapRecord::DibPatternBrush, BitmapRecord::StretchDib}) {
        for (const uint32_t headerSize : {12u, 0u, 1u, 5u, 15u, 39u}) {
            SCOPED_TRACE(testing::Message() << "record " << std::hex << int(kind) << std::dec
                                            << ", header size " << headerSize);
            const std::string bytes = test::bitmapRecordMetafile(kind, headerSize);
            std::string why;
            EXPECT_TRUE(renderWmf(bytes, why).isNull());
            EXPECT_EQ(why, media::wmfFailureText(WmfFailure::UnreadableBitmap));
            EXPECT_EQ(drawWmfAsPng(bytes).failure, WmfFailure::UnreadableBitmap);
        }
    }
}

// Found by fuzzing: libwmf allocates the largest record's size that the
// header states before it reads a record.
TEST(WmfPicture, AHeaderClaimingAHugeRecordIsRefused) {
    std::string bytes = test::redLeftHalfMetafile();
    const size_t maxRecord = 22 + 12;  // after the placeable header
    bytes.replace(maxRecord, 4, "DFKa");
    EXPECT_EQ(drawWmfAsPng(bytes).failure, WmfFailure::DamagedRecords);
    std::string why;
    EXPECT_TRUE(renderWmf(bytes, why).isNull());
    EXPECT_EQ(why, "图元文件的记录已损坏");
}

// Found by fuzzing: libwmf allocates the bitmap and the colour table a
// header states though the record holds four pixels and no colour.
TEST(WmfPicture, ABitmapLargerThanItsRecordIsRefused) {
    const struct {
        const char* name;
        size_t at;  // from the start of the info header
        std::string value;
    } forgeries[] = {
        {"30000 x 30000 pixels", 4, std::string("\x30\x75\0\0\x30\x75\0\0", 8)},
        {"4 billion colours", 32, std::string("\x60\0\0\xFF", 4)},
        {"256 colours", 32, std::string("\0\x01\0\0", 4)},
    };
    for (const auto& f : forgeries) {
        SCOPED_TRACE(f.name);
        std::string bytes = test::bitmapRecordMetafile(BitmapRecord::StretchDib, 40);
        const size_t header = bytes.find(std::string("\x28\0\0\0\x02\0\0\0\x02\0\0\0", 12));
        ASSERT_NE(header, std::string::npos);
        bytes.replace(header + f.at, f.value.size(), f.value);
        EXPECT_EQ(drawWmfAsPng(bytes).failure, WmfFailure::UnreadableBitmap);
        // An end record of the wrong size before it ends nothing for libwmf.
        const size_t afterWindowRecords = 22 + 18 + 10 + 10;
        bytes.insert(afterWindowRecords, std::string("\x05\0\0\0\0\0\0\0\0\0", 10));
        EXPECT_EQ(drawWmfAsPng(bytes).failure, WmfFailure::UnreadableBitmap);
    }
}

// At its natural 4096 x 4096 this drawing takes minutes; its size is cut to
// the work budget, so it comes back drawn (or, on a very slow machine, timed
// out), never hanging the caller.
TEST(WmfPicture, AMetafileOfManyRecordsIsDrawnSmaller) {
    const std::string bytes = test::manyRectanglesMetafile(1000);
    const media::WmfDrawing inProcess = drawWmfAsPng(bytes);
    ASSERT_EQ(inProcess.failure, WmfFailure::None);
    const QImage drawn = decodedPng(inProcess.png);
    EXPECT_EQ(drawn.width(), drawn.height());
    EXPECT_LE(drawn.width() * drawn.height(), 720 * 576);
    EXPECT_GE(drawn.width() * drawn.height(), 700 * 560);

    std::string why;
    const QImage isolated = renderWmf(bytes, why);
    if (isolated.isNull()) {
        EXPECT_EQ(why, "图元文件无法绘制（超时）");
    } else {
        EXPECT_EQ(isolated.size(), drawn.size());
    }

    // A few records keep the full size.
    EXPECT_EQ(decodedPng(drawWmfAsPng(test::manyRectanglesMetafile(10, 96)).png).size(),
              QSize(1000, 1000));
}

// Past every check, libwmf still hangs on this one (found by fuzzing): the
// helper's limits end it and the picture is refused.
TEST(WmfPicture, ADrawingThatNeverEndsIsCutOff) {
    std::string why;
    EXPECT_TRUE(renderWmf(test::mirroredBitmapMetafile(), why).isNull());
    EXPECT_EQ(why, "图元文件无法绘制（超时）");
}

// Stand-ins for a helper that crashes, prints garbage or fails in a way of
// its own: each costs the picture, with a reason, and nothing else.
TEST(WmfPicture, AMisbehavingHelperCostsOnlyThePicture) {
    test::TempFolder folder;
    const struct {
        const char* name;
        const char* script;
        const char* why;
    } cases[] = {
        {"crash", "kill -SEGV $$", "图元文件无法绘制（绘制程序异常退出）"},
        {"cpu limit", "kill -XCPU $$", "图元文件无法绘制（超时）"},
        {"garbage", "cat >/dev/null; echo not a picture", "图元文件无法绘制（绘制结果无效）"},
        {"unknown status", "exit 99", "图元文件无法绘制（绘制程序异常退出）"},
        {"out of memory", "exit 17", "图元文件无法绘制（超出内存限制）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path helper = folder / c.name;
        test::writeBytes(helper, std::string("#!/bin/sh\n") + c.script + "\n");
        fs::permissions(helper, fs::perms::owner_all);
        std::string why;
        EXPECT_TRUE(renderWmf(test::redLeftHalfMetafile(), why, helper).isNull());
        EXPECT_EQ(why, c.why);
    }
    std::string why;
    EXPECT_TRUE(renderWmf(test::redLeftHalfMetafile(), why, folder / "none").isNull());
    EXPECT_NE(why.find("mtvmaker-wmf"), std::string::npos) << why;
}

}  // namespace
}  // namespace mtv
