// The derived values: photo suggestion and frame counts.
#include "base/error.h"
#include "project/project_rules.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace mtv {
namespace {

// Only Path and Seconds are filled; the fixed path makes the seconds text the one thing each case
// varies.
ClipInfo clipOf(const std::string& seconds) {
    ClipInfo c;
    c.Path = "/clips/c.avi";
    c.Seconds = seconds;
    return c;
}

TEST(RefreshAdvice, SuggestsPhotosForTheSongLeftAfterTheClips) {
    const struct {
        int32_t songMs;
        std::string title, ending;  // "" = no clip
        int stay, transition;
        const char* advice;
    } cases[] = {
        {60000, "", "", 5, 2, "[ 建议添加9张相片 ]"},
        {60000, "4.5", "", 5, 2, "[ 建议添加8张相片 ]"},
        {60000, "4.5", "10", 5, 2, "[ 建议添加7张相片 ]"},
        {60000, "junk", "", 5, 2, "[ 建议添加9张相片 ]"},  // not a number reads as 0
        {60000, "70", "", 5, 2, "[ 建议添加0张相片 ]"},    // -10000 div 7000 = -1, + 1
        {60000, "100", "", 5, 2, "[ 建议添加-4张相片 ]"},
        {245000, "", "", 30, 5, "[ 建议添加8张相片 ]"},
        {0, "4.5", "", 5, 2, "[ 建议添加  张相片 ]"},
    };
    // Each expected count is (song ms − clip ms) ÷ slot ms in whole-number division, plus one:
    // 60000 ms with 5 + 2 s slots gives 60000 / 7000 = 8, so 9; a 4.5 s title leaves 55500 / 7000
    // = 7, so 8; a 70 s title leaves −10000, which divides to −1, so 0; and 100 s leaves −40000 /
    // 7000 = −5, so −4. A 0 ms song gets blanks in place of the count.
    for (const auto& c : cases) {
        ProjectState s;
        s.SongDurationMs = c.songMs;
        s.StaySeconds = c.stay;
        s.TransitionSeconds = c.transition;
        const ClipInfo title = c.title.empty() ? ClipInfo{} : clipOf(c.title);
        const ClipInfo ending = c.ending.empty() ? ClipInfo{} : clipOf(c.ending);
        RefreshAdvice(s, title, ending);
        EXPECT_EQ(s.AdviceText, c.advice) << c.songMs << " " << c.title << " " << c.ending;
        // Both frame counts are expected at 25 frames a second, the rate a fresh ProjectState
        // gives, whatever the song or clips.
        EXPECT_EQ(s.FramesPerSlot, 25 * (c.stay + c.transition));
        EXPECT_EQ(s.StayFrames, 25 * c.stay);
    }
}

TEST(SongDuration, WholeMillisecondsOrNothingBeyondWhatTheProjectHolds) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double seconds;
        std::optional<int32_t> ms;
    } cases[] = {
        {0, 0},
        {3.0009, 3000},
        {2147483.6475, 2147483647},
        {2147483.648, std::nullopt},
        {4320000, std::nullopt},  // 1200 hours: seconds x 1000 overflows 32 bits
        {-1, std::nullopt},
        {std::nan(""), std::nullopt},
        {inf, std::nullopt},
    };
    // 3.0009 s is 3000.9 ms and comes back as 3000, so fractions are dropped. 2147483.6475 s is
    // the largest case that still fits a 32-bit count. Anything at or past 2147483648 ms gives no
    // value, as does a negative or non-finite input.
    for (const auto& c : cases) EXPECT_EQ(songDurationMsOf(c.seconds), c.ms) << c.seconds;
}

TEST(RefreshAdvice, ClipTimeRoundsHalvesToEven) {
    // R = 0.5 ms rounds to 0; 1.5 ms to 2.
    EXPECT_EQ(suggestedPhotoCount(7000, 0.0005, 5, 2), 2);
    // 7001 ms less the 2 ms the clip rounds to leaves 6999, under one 7000 ms slot, so the count
    // is 1; with 7002 ms the remainder is exactly one slot and the count is 2.
    EXPECT_EQ(suggestedPhotoCount(7001, 0.0015, 5, 2), 1);
    EXPECT_EQ(suggestedPhotoCount(7002, 0.0015, 5, 2), 2);
}

TEST(RefreshAdvice, AFrameRateWithoutAChoiceIsAConversionError) {
    ProjectState s;
    s.FrameRateIndex = -1;
    EXPECT_THROW(RefreshAdvice(s, {}, {}), ConversionError);
}

TEST(FrameRateChange, DerivedValuesFollowThePosition) {
    const struct {
        int index;
        double msPerFrame;
        int slot, stay;
        int32_t songFrames;
    } cases[] = {
        {0, 41.67, 168, 120, 1440}, {1, 40.0, 175, 125, 1500}, {2, 33.33, 210, 150, 1800},
        {3, 20.0, 350, 250, 3000},  {-1, 41.67, 168, 120, 0},  // no choice: 24 fps, and its empty
                                                               // text gives 0 song frames
    };
    for (const auto& c : cases) {
        ProjectState s;
        s.SongDurationMs = 60000;
        s.FrameRateIndex = c.index;
        applyFrameRateChange(s);
        // Indexes 0 to 3 give 24, 25, 30 and 50 frames a second: at 24, the 5 + 2 s slot is 168
        // frames, the stay 120 and the 60 s song 1440.
        EXPECT_EQ(s.MsPerFrame, c.msPerFrame) << c.index;
        EXPECT_EQ(s.FramesPerSlot, c.slot) << c.index;
        EXPECT_EQ(s.StayFrames, c.stay) << c.index;
        EXPECT_EQ(s.SongFrames, c.songFrames) << c.index;
    }
}

TEST(VideoTypeChange, SizesByPosition) {
    const std::tuple<int, int, int> cases[] = {
        {0, 352, 288}, {1, 480, 576}, {2, 720, 576}, {-1, 720, 576}};
    // Index -1, no choice, gets the 720 by 576 size of index 2.
    for (auto [index, w, h] : cases) {
        ProjectState s;
        s.VideoTypeIndex = index;
        applyVideoTypeChange(s);
        EXPECT_EQ(s.VideoWidth, w) << index;
        EXPECT_EQ(s.VideoHeight, h) << index;
    }
}

}  // namespace
}  // namespace mtv
