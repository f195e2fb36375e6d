// The media probe on real files made by ffmpeg.
#include "media/probe.h"
#include "support/media_fixtures.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace mtv {
namespace {

namespace fs = std::filesystem;

TEST(ParsePlayTime, ReadsHoursMinutesSecondsAndFraction) {
    // "03:25.12" gives 3 x 60 + 25.12 = 205.12. The fraction counts milliseconds, so ".5" is 5 ms,
    // and lone "12.5" gives only 0.005. 99 minutes or a letter yields 0, while 25 and 30 minutes
    // are read. With tolerance 1e-9, the huge values must match their doubles exactly.
    const std::pair<const char*, double> cases[] = {
        {"00:03:25.123", 205.123},
        {"03:25.12", 205.12},
        {"", 0},
        {"00:00:05.5", 5.005},
        {"30:15.000", 1815},
        {"01:00:00.000", 3600},
        {"00:00:05.042", 5.042},
        {"25:00.000", 1500},
        {"99:00.000", 0},
        {"12.5", 0.005},
        {"02:00:00", 7200},
        {"xx:10.000", 0.0},
        {"2400000000000000:00:00.000", 8.64e18},  // beyond 64-bit whole seconds x 3600
        {"5900000000000000000:00.000", 3.54e20},
    };
    for (auto [text, seconds] : cases) EXPECT_NEAR(ParsePlayTime(text), seconds, 1e-9) << text;
}

// Probe reads `FileName`, so the name must be set before the call.
Tvideoaudioinfo probeOf(const fs::path& file) {
    Tvideoaudioinfo probe;
    probe.FileName = file.string();
    probe.Probe();
    return probe;
}

TEST(Probe, ReadsASongsAudio) {
    const auto mp3 = probeOf(test::mediaFixture("tone-3s.mp3"));
    EXPECT_TRUE(mp3.HasAudio);
    EXPECT_FALSE(mp3.HasVideo);
    EXPECT_NEAR(mp3.AudioSeconds, 3.0, 0.1);
    EXPECT_EQ(mp3.Channels, 2);
    EXPECT_EQ(mp3.SamplingRate, "44.1 kHz");
    // 3 s at 44100 Hz would be 132300; the check only needs more than 130000.
    EXPECT_GT(mp3.SamplingCount, 130000);

    const auto wav = probeOf(test::mediaFixture("tone-2s.wav"));
    EXPECT_NEAR(wav.AudioSeconds, 2.0, 0.01);
    EXPECT_EQ(wav.Channels, 1);
    EXPECT_EQ(wav.Resolution, 16);
    // The wav count is exact: 2 s x 48000 = 96000.
    EXPECT_EQ(wav.SamplingCount, 96000);
}

TEST(Probe, ReadsAClipsPicture) {
    const auto mpg = probeOf(test::mediaFixture("clip-2s.mpg"));
    EXPECT_TRUE(mpg.HasVideo);
    EXPECT_TRUE(mpg.HasAudio);
    EXPECT_EQ(mpg.Width, 352);
    EXPECT_EQ(mpg.Height, 288);
    EXPECT_DOUBLE_EQ(mpg.FrameRate, 25.0);
    EXPECT_NEAR(mpg.VideoSeconds, 2.0, 0.1);

    const auto avi = probeOf(test::mediaFixture("clip-3s.avi"));
    EXPECT_TRUE(avi.HasVideo);
    EXPECT_FALSE(avi.HasAudio);
    EXPECT_EQ(avi.Width, 320);
    EXPECT_EQ(avi.Height, 240);
    EXPECT_DOUBLE_EQ(avi.FrameRate, 30.0);
    EXPECT_NEAR(avi.VideoSeconds, 3.0, 0.05);
    // 3 s x 30 frames per second = 90 frames.
    EXPECT_EQ(avi.FrameCount, 90);
}

TEST(Probe, NamesWithChineseCharactersOpen) {
    test::TempFolder dir;
    const fs::path copy = dir / "主题歌曲.mp3";
    // The name's non-ASCII characters must survive the path conversion inside the probe.
    fs::copy_file(test::mediaFixture("tone-3s.mp3"), copy);
    EXPECT_NEAR(probeOf(copy).AudioSeconds, 3.0, 0.1);
}

TEST(Probe, UnreadableFilesGiveAnAllZeroProbe) {
    test::TempFolder dir;
    test::writeBytes(dir / "notes.mp3", "this is not a song");
    // A missing file and a file that is not a song both leave every checked field zero.
    for (const fs::path& file : {dir / "missing.mp3", dir / "notes.mp3"}) {
        const auto p = probeOf(file);
        EXPECT_FALSE(p.HasAudio) << file;
        EXPECT_FALSE(p.HasVideo) << file;
        EXPECT_EQ(p.AudioSeconds, 0) << file;
        EXPECT_EQ(p.Width, 0) << file;
    }
    // A name beyond 259 characters reaches the library empty: nothing found.
    Tvideoaudioinfo p;
    p.FileName = (dir.path() / std::string(260, 'b')).string();
    ASSERT_GT(p.FileName.size(), 259u);
    p.Probe();
    EXPECT_FALSE(p.HasAudio);
}

// A second probe on a file that cannot be read clears what the first one found, but keeps the new
// FileName.
TEST(Probe, AnotherProbeReplacesEverything) {
    Tvideoaudioinfo p;
    p.FileName = test::mediaFixture("clip-2s.mpg").string();
    p.Probe();
    ASSERT_TRUE(p.HasVideo);
    p.FileName = "/nonexistent/file.mpg";
    p.Probe();
    EXPECT_FALSE(p.HasVideo);
    EXPECT_FALSE(p.HasAudio);
    EXPECT_EQ(p.Width, 0);
    EXPECT_EQ(p.VideoBitRate, "");
    EXPECT_EQ(p.FileName, "/nonexistent/file.mpg");
}

TEST(ClipInfo, ShowsTheProbeAsTexts) {
    const auto path = test::mediaFixture("clip-3s.avi").string();
    // fromProbe turns the probe into texts: whole numbers show without decimals ("3", "30"), and a
    // missing file shows "0". secondsValue reads Seconds back, and gives 0 for a default object.
    const ClipInfo clip = ClipInfo::fromProbe(path);
    EXPECT_EQ(clip.Path, path);
    EXPECT_EQ(clip.Seconds, "3");
    EXPECT_EQ(clip.FramesPerSecond, "30");
    EXPECT_EQ(clip.Width, "320");
    EXPECT_EQ(clip.Height, "240");
    EXPECT_DOUBLE_EQ(clip.secondsValue(), 3.0);

    const ClipInfo missing = ClipInfo::fromProbe("/no/such/clip.avi");
    EXPECT_EQ(missing.Seconds, "0");
    EXPECT_EQ(missing.FramesPerSecond, "0");
    EXPECT_EQ(missing.Width, "0");
    EXPECT_EQ(ClipInfo{}.secondsValue(), 0.0);
}

}  // namespace
}  // namespace mtv
