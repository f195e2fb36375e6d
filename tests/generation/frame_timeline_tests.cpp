// The frame arithmetic of the video's time axis, with the worked numbers of
// its design: slots, transition progress, the clips' transitions, the title
// card's frames and the photo loop.
#include "base/app_random.h"
#include "generation/frame_timeline.h"

#include <gtest/gtest.h>

namespace mtv {
namespace {

// 25 fps, a photo staying 5 seconds and changing in 2.
TimelineInputs slots25() {
    TimelineInputs in;
    in.MsPerFrame = 40.0;
    in.FramesPerSlot = 175;
    in.StayFrames = 125;
    in.TransitionSeconds = 2;
    in.SongDurationMs = 200000;
    return in;
}

TEST(FrameTimeline, APhotoSlotIsPPlusOneFramesWithItsTransitionFirst) {
    const TimelineInputs in = slots25();
    EXPECT_EQ(in.TransitionFrames(), 50);
    struct Case {
        int64_t rel, q;
    };
    for (const Case c : {Case{0, 0}, {50, 50}, {175, 175}, {176, 0}, {352, 0}, {353, 1}})
        EXPECT_EQ(slotPosition(c.rel, in.FramesPerSlot), c.q) << c.rel;
}

TEST(FrameTimeline, SlotTransitionProgressRisesToOverOneHundred) {
    struct Case {
        int64_t q;
        int progress;
    };
    // q = 50 asks 102, which the engine shows as 100.
    for (const Case c : {Case{0, 2}, {1, 4}, {24, 50}, {49, 100}, {50, 102}})
        EXPECT_EQ(slotTransitionProgress(c.q, 50), c.progress) << c.q;
    // 24 fps with 2-second transitions: 100 / 48 per frame, halves to even.
    EXPECT_EQ(slotTransitionProgress(0, 48), 2);
    EXPECT_EQ(slotTransitionProgress(11, 48), 25);
}

TEST(FrameTimeline, SectionsFollowTheClipsAndTheSong) {
    TimelineInputs in = slots25();
    in.TitleSeconds = 10;
    in.EndingSeconds = 10;
    struct Case {
        double nowMs;
        TimelineSection section;
    };
    for (const Case c : {Case{0, TimelineSection::Title},
                         {9999, TimelineSection::Title},
                         {10000, TimelineSection::Photo},
                         {190000, TimelineSection::Photo},
                         {190001, TimelineSection::Ending},
                         {250000, TimelineSection::Ending}})
        EXPECT_EQ(sectionAt(in, c.nowMs), c.section) << c.nowMs;
}

TEST(FrameTimeline, TheTitleTransitionCoversTheClipsLastSeconds) {
    TimelineInputs in = slots25();
    in.TitleSeconds = 10;
    struct Case {
        int64_t frame;
        bool inTransition;
        int progress;
    };
    // Frames 200 .. 249; Round(98) at 249 is above 97 and shows 100.
    for (const Case c : {Case{199, false, 0},
                         {200, true, 0},
                         {240, true, 80},
                         {248, true, 96},
                         {249, true, 100},
                         {250, false, 0}}) {
        const double now = double(c.frame) * in.MsPerFrame;
        EXPECT_EQ(inTitleTransition(in, now), c.inTransition) << c.frame;
        if (c.inTransition) {
            EXPECT_EQ(titleTransitionProgress(in, now), c.progress) << c.frame;
        }
    }
}

TEST(FrameTimeline, TheEndingTransitionRunsBackwardsIntoTheClip) {
    TimelineInputs in = slots25();
    in.EndingSeconds = 10;
    struct Case {
        double nowMs;
        bool inTransition;
        int progress;
    };
    // 190 000 < now <= 192 000; 100 - Round((now - 190 000) / 20), 0 below 4.
    for (const Case c : {Case{190000, false, 0},
                         {190040, true, 98},
                         {191000, true, 50},
                         {191920, true, 4},
                         {191960, true, 0},
                         {192000, true, 0},
                         {192040, false, 0}}) {
        EXPECT_EQ(inEndingTransition(in, c.nowMs), c.inTransition) << c.nowMs;
        if (c.inTransition) {
            EXPECT_EQ(endingTransitionProgress(in, c.nowMs), c.progress) << c.nowMs;
        }
    }
}

TEST(FrameTimeline, TheTitleCardLiesOverTheFramesOfItsDisplayTime) {
    TimelineInputs in = slots25();
    in.TitleCardOn = true;
    in.DisplaySeconds = 15;
    struct Case {
        int32_t adjustMs;
        int64_t lastFrame;  // the last frame with the card
    };
    // With 500 ms later lyrics the lyric time is |frame x 40 - 500|.
    for (const Case c : {Case{0, 375}, {500, 387}, {-500, 362}}) {
        const auto shown = [&](int64_t frame) {
            return titleCardShown(in, frameLyricTime(frame, in.MsPerFrame, c.adjustMs));
        };
        EXPECT_TRUE(shown(0)) << c.adjustMs;
        EXPECT_TRUE(shown(c.lastFrame)) << c.adjustMs;
        EXPECT_FALSE(shown(c.lastFrame + 1)) << c.adjustMs;
    }
    in.TitleCardOn = false;
    EXPECT_FALSE(titleCardShown(in, 0));
}

TEST(FrameTimeline, TheLyricTimeRoundsTheClockHalvesToEven) {
    // 41.67 ms a frame at 24 fps: frame 3 is 125.01, frame 6 is 250.02.
    EXPECT_EQ(frameLyricTime(3, 41.67, 0), 125);
    EXPECT_EQ(frameLyricTime(6, 41.67, 0), 250);
    EXPECT_EQ(frameLyricTime(0, 40.0, 300), 300);
    EXPECT_EQ(frameLyricTime(10, 40.0, 300), 100);
}

TEST(FrameTimeline, TitleCardLinesStandBelowTheCentredTitle) {
    // Size 28 on VCD: y0 = Round((288 - 168) / 2) = 60; then i x 28 + offset.
    EXPECT_EQ(titleCardLineY(0, 288, 28, 20), 60);
    EXPECT_EQ(titleCardLineY(1, 288, 28, 20), 60 + 28 + 20);
    EXPECT_EQ(titleCardLineY(3, 288, 28, 20), 60 + 84 + 20);
    EXPECT_EQ(titleCardLineX(352, 100), 126);
    EXPECT_EQ(titleCardLineX(352, 101), 126);  // 125.5 to the even neighbour
}

TEST(FrameTimeline, PhotosComeInOrderAndStartAgainAfterTheLast) {
    FrameTimeline tl;
    // The first photo is on screen from the start; the next to load is 1.
    std::vector<int32_t> order{0};
    for (int i = 0; i < 6; ++i) order.push_back(tl.takeNextPhotoIndex(3));
    EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 2, 0, 1, 2, 0}));
    tl.NextPhotoIndex = 7;  // fewer photos than the index: the loop starts again
    EXPECT_EQ(tl.takeNextPhotoIndex(3), 0);
    EXPECT_EQ(tl.NextPhotoIndex, 1);
}

TEST(FrameTimeline, TheEndingEffectIsFiftyEightFromItsSeed) {
    // Seeded with 2342, two draws among the eight clip effects: entries 3 and 0.
    AppRandom random(EndingStyleSeed);
    EXPECT_EQ(random.below(8), 3);
    EXPECT_EQ(ClipTransitionStyles[size_t(random.below(8))], 58);
}

}  // namespace
}  // namespace mtv
