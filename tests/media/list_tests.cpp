// Lists of media files, the song's sample count and file information.
#include "base/gb18030.h"
#include "media/mcl.h"
#include "support/media_fixtures.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace mtv {
namespace {

using test::mediaFixture;
using test::TempFolder;
using test::writeBytes;

// Media calls take UTF-8 strings, so each fixture path is converted once here.
std::string fixture(const char* name) { return utf8FromPath(mediaFixture(name)); }

TEST(Lists, NamesByPosition) {
    auto list = MclListCreate();
    std::string path = "unchanged";
    // An index outside 0..count-1, or any index on an empty list, returns false and leaves `path`
    // untouched.
    EXPECT_FALSE(MclListGetName(*list, 0, path));
    EXPECT_EQ(path, "unchanged");
    // The non-ASCII name is read back byte for byte.
    MclListAdd(*list, "/music/歌.mp3", MclListAudio, 0, 0);
    MclListAdd(*list, "/video/b.avi", MclListVideo, 0, 0);
    EXPECT_TRUE(MclListGetName(*list, 0, path));
    EXPECT_EQ(path, "/music/歌.mp3");
    EXPECT_TRUE(MclListGetName(*list, 1, path));
    EXPECT_EQ(path, "/video/b.avi");
    EXPECT_FALSE(MclListGetName(*list, 2, path));
    EXPECT_FALSE(MclListGetName(*list, -1, path));
    // Freeing also clears the handle, which then tests false.
    MclListFree(list);
    EXPECT_FALSE(list);
}

TEST(Lists, SampleCountOfTheSong) {
    struct Case {
        const char* fixture;
        double expected;
    };
    // The expected count is seconds times rate: 3 x 44100 = 132300 for the mp3. The 3% tolerance
    // allows about 3969 samples either way. The mpg clip's sound track is counted as well.
    for (const Case c : {Case{"tone-3s.mp3", 3 * 44100.0}, Case{"tone-2s.wav", 2 * 48000.0},
                         Case{"clip-2s.mpg", 2 * 44100.0}}) {
        SCOPED_TRACE(c.fixture);
        auto list = MclListCreate();
        MclListAdd(*list, fixture(c.fixture), MclListAudio, 0, 0);
        EXPECT_NEAR(double(MclListGetSampleCount(*list)), c.expected, c.expected * 0.03);
    }
}

TEST(Lists, SongsThatCannotBeDecodedCountBelowOne) {
    TempFolder folder;
    // A run of one repeated byte is not a song. `cut.mp3` keeps only the first 300 bytes of a real
    // song.
    writeBytes(folder / "noise.mp3", std::string(4000, '\x13'));
    const std::string mp3 = test::readBytes(mediaFixture("tone-3s.mp3"));
    writeBytes(folder / "cut.mp3", mp3.substr(0, 300));
    struct Case {
        std::string path;
        int code;
    };
    const Case cases[] = {
        {utf8FromPath(folder / "missing.mp3"), MclErrorFileMissing},
        {utf8FromPath(folder / "noise.mp3"), MclErrorUnreadable},
        {utf8FromPath(folder / "cut.mp3"), MclErrorUnreadable},
        {fixture("clip-3s.avi"), MclErrorUnreadable},  // no sound track
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto list = MclListCreate();
        MclListAdd(*list, c.path, MclListAudio, 0, 0);
        // A failure shows as a count below one. The error code tells the cause, and the error text
        // names the file by its bare file name.
        EXPECT_LT(MclListGetSampleCount(*list), 1);
        EXPECT_EQ(MclGetError(), c.code);
        EXPECT_NE(MclGetErrorStr().find(utf8FromPath(std::filesystem::path(c.path).filename())),
                  std::string::npos)
            << MclGetErrorStr();
    }
    // An empty list also counts below one; no error code is checked for it.
    auto empty = MclListCreate();
    EXPECT_LT(MclListGetSampleCount(*empty), 1);
}

TEST(FileInfo, DurationInSeconds) {
    for (const auto& [name, seconds] : {std::pair{"tone-3s.mp3", 3.0},
                                        {"tone-2s.wav", 2.0},
                                        {"clip-2s.mpg", 2.0},
                                        {"clip-3s.avi", 3.0}}) {
        SCOPED_TRACE(name);
        MclFileInfo info;
        ASSERT_TRUE(MclGetFileInfo(fixture(name), 0, info)) << MclGetErrorStr();
        EXPECT_NEAR(info.durationSeconds, seconds, 0.1);
    }
    TempFolder folder;
    MclFileInfo info;
    // The preset 9 shows that a failed call resets the duration to 0 rather than leaving it as it
    // was.
    info.durationSeconds = 9;
    EXPECT_FALSE(MclGetFileInfo(utf8FromPath(folder / "gone.mp3"), 0, info));
    EXPECT_EQ(info.durationSeconds, 0);
    EXPECT_EQ(MclGetError(), MclErrorFileMissing);
}

}  // namespace
}  // namespace mtv
