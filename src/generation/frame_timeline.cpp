/*
 * Pure arithmetic that places each frame on the song's time axis: which section (title clip,
 * photos, ending clip) a time falls in, a frame's position in its photo slot, how far a transition
 * has gone, a frame's lyric time and where the title card's lines stand. TimelineInputs::from
 * copies the project and card settings once, and every free function reads only that copy and its
 * arguments. FrameTimeline::takeNextPhotoIndex is the one step that changes shared state, moving
 * the photo cursor on.
 */
#include "generation/frame_timeline.h"

#include "base/numbers.h"

#include <cstdlib>

namespace mtv {

TimelineInputs TimelineInputs::from(const ProjectState& project, const TitleCard& card) {
    TimelineInputs in;
    in.MsPerFrame = project.MsPerFrame;
    in.VideoWidth = project.VideoWidth;
    in.VideoHeight = project.VideoHeight;
    in.FramesPerSlot = project.FramesPerSlot;
    in.StayFrames = project.StayFrames;
    in.TransitionSeconds = project.TransitionSeconds;
    in.SongDurationMs = project.SongDurationMs;
    in.HasTitleClip = card.TitleClip.isSet();
    in.HasEndingClip = card.EndingClip.isSet();
    // Without a clip its seconds stay 0, so sectionAt gives Title only for negative times and the
    // Photo stretch runs to the song's end.
    in.TitleSeconds = in.HasTitleClip ? card.TitleClip.secondsValue() : 0;
    in.EndingSeconds = in.HasEndingClip ? card.EndingClip.secondsValue() : 0;
    in.LyricAdjustMs = project.LyricAdjustMs;
    in.DisplaySeconds = card.DisplaySeconds;
    in.TitleCardOn = project.titleCardOn();
    return in;
}

TimelineSection sectionAt(const TimelineInputs& in, double nowMs) {
    if (nowMs < in.TitleSeconds * 1000) return TimelineSection::Title;
    // The boundary belongs to Photo: with a 60000 ms song and a 5 s ending clip, 55000 is Photo
    // and 55001 is Ending.
    if (nowMs <= in.SongDurationMs - in.EndingSeconds * 1000) return TimelineSection::Photo;
    return TimelineSection::Ending;
}

int64_t slotPosition(int64_t rel, int framesPerSlot) {
    const int64_t slot = int64_t(framesPerSlot) + 1;
    // A P of -1 or less would give a zero or negative modulus; every frame then counts as position
    // 0.
    if (slot <= 0) return 0;
    const int64_t q = rel % slot;
    // C++ % keeps the dividend's sign, so a negative rel is shifted up: with P = 24, rel -1 gives
    // q = -1, then 24.
    return q < 0 ? q + slot : q;
}

int slotTransitionProgress(int64_t q, int transitionFrames) {
    if (transitionFrames <= 0) return 100;
    // With T = 10, q = 0 gives 10 and q = 9 gives 100; with T = 8, q = 0 gives 12.5, rounded
    // half-even to 12.
    return int(roundHalfEven(100.0 / transitionFrames * double(q + 1)));
}

bool inTitleTransition(const TimelineInputs& in, double nowMs) {
    return sectionAt(in, nowMs) == TimelineSection::Title &&
           nowMs >= (in.TitleSeconds - in.TransitionSeconds) * 1000;
}

int titleTransitionProgress(const TimelineInputs& in, double nowMs) {
    if (in.TransitionSeconds <= 0) return 100;
    // With a 10 s title clip, 2 s transition and now 9000 ms: (9000 - 8000) x 0.1 / 2 = 50.
    const int64_t p = roundHalfEven((nowMs - (in.TitleSeconds - in.TransitionSeconds) * 1000) *
                                    0.1 / in.TransitionSeconds);
    return p > 97 ? 100 : int(p);
}

bool inEndingTransition(const TimelineInputs& in, double nowMs) {
    return sectionAt(in, nowMs) == TimelineSection::Ending &&
           nowMs <= in.SongDurationMs - (in.EndingSeconds - in.TransitionSeconds) * 1000;
}

int endingTransitionProgress(const TimelineInputs& in, double nowMs) {
    if (in.TransitionSeconds <= 0) return 0;
    // With a 60000 ms song, 5 s ending clip, 2 s transition and now 55500: 500 x 0.1 / 2 = 25, so
    // 75; at 57000, the last transition time, it reaches 0.
    const int64_t p = 100 - roundHalfEven((nowMs - in.SongDurationMs + in.EndingSeconds * 1000) *
                                          0.1 / in.TransitionSeconds);
    return p < 4 ? 0 : int(p);
}

int32_t frameLyricTime(int64_t frame, double msPerFrame, int32_t lyricAdjustMs) {
    const int64_t clock = roundHalfEven(double(frame) * msPerFrame);
    // The difference is folded to its absolute value: frame 10 at 40 ms is 400, and an adjustment
    // of 1000 gives 600, not -600.
    return int32_t(std::llabs(clock - int64_t(lyricAdjustMs)));
}

bool titleCardShown(const TimelineInputs& in, int32_t lyricTime) {
    // Widened to 64 bits so DisplaySeconds x 1000 cannot overflow int.
    return in.TitleCardOn && int64_t(lyricTime) <= int64_t(in.DisplaySeconds) * 1000;
}

int titleCardLineY(int line, int videoHeight, int titleFontSize, int verticalOffset) {
    const int top = int(roundHalfEven((videoHeight - 6.0 * titleFontSize) / 2.0));
    return line == 0 ? top : top + line * titleFontSize + verticalOffset;
}

int titleCardLineX(int videoWidth, int textWidth) {
    return int(roundHalfEven((videoWidth - textWidth) / 2.0));
}

int32_t FrameTimeline::takeNextPhotoIndex(int32_t count) {
    const int32_t k = NextPhotoIndex;
    // An out-of-range cursor wraps to 0 and the next call gives 1; with count 3 and the cursor at
    // 1, calls give 1, 2, 0, 1.
    if (k < 0 || k >= count) {
        NextPhotoIndex = 1;
        return 0;
    }
    NextPhotoIndex = k + 1;
    return k;
}

}  // namespace mtv
