#pragma once
// The video laid out on the song's time axis: an optional title clip, the
// photos one after another in slots of P + 1 frames (each opening with its
// transition), an optional ending clip that ends with the song; the lyrics
// and the title card on top. This file holds the state the driver shares with
// the two conversion callbacks and the frame arithmetic they follow; the
// arithmetic needs no encoder and no picture.
#include "media/mcl.h"
#include "project/project_state.h"
#include "title/title_card.h"

#include <QImage>
#include <array>
#include <cstdint>

namespace mtv {

// The effects used next to the clips: into the first photo after the title
// clip, and (run backwards) from the last photo into the ending clip.
inline constexpr std::array<int, 8> ClipTransitionStyles = {58, 59, 131, 132, 135, 136, 144, 145};

// The seed that fixes the ending clip's effect: the second draw from it picks 58.
inline constexpr uint32_t EndingStyleSeed = 2342;

// What the timeline reads from the project and the title card when a
// generation starts; nothing of it changes while the video is made.
struct TimelineInputs {
    double MsPerFrame = 40.0;
    int VideoWidth = 352;
    int VideoHeight = 288;
    int FramesPerSlot = 0;  // P
    int StayFrames = 0;     // S
    int TransitionSeconds = 2;
    double SongDurationMs = 0;
    double TitleSeconds = 0;   // 0 without a title clip
    double EndingSeconds = 0;  // 0 without an ending clip
    bool HasTitleClip = false;
    bool HasEndingClip = false;
    int32_t LyricAdjustMs = 0;
    int DisplaySeconds = TitleCard::DefaultDisplaySeconds;
    bool TitleCardOn = false;

    static TimelineInputs from(const ProjectState& project, const TitleCard& card);

    // T: the frames of one photo transition.
    int TransitionFrames() const { return FramesPerSlot - StayFrames; }
};

enum class TimelineSection { Title, Photo, Ending };

// Which stretch of the video the time `nowMs` falls in.
TimelineSection sectionAt(const TimelineInputs& in, double nowMs);

// The position of a frame in its photo slot: rel mod (P + 1), so one photo
// takes P + 1 frames (q = 0 .. T its incoming transition, T + 1 .. P its
// still time).
int64_t slotPosition(int64_t rel, int framesPerSlot);

// The progress of slot frame q: Round(100 / T x (q + 1)); values above 100
// are left for the engine to clamp.
int slotTransitionProgress(int64_t q, int transitionFrames);

// The last TransitionSeconds of the title clip carry its transition.
bool inTitleTransition(const TimelineInputs& in, double nowMs);
// Its progress: Round((now - (title - transition) x 1000) x 0.1 / transition),
// 100 once above 97.
int titleTransitionProgress(const TimelineInputs& in, double nowMs);

// The first TransitionSeconds of the ending clip carry its (backward) transition.
bool inEndingTransition(const TimelineInputs& in, double nowMs);
// Its progress: 100 - Round((now - song + ending x 1000) x 0.1 / transition),
// 0 once below 4.
int endingTransitionProgress(const TimelineInputs& in, double nowMs);

// The lyric time of a frame: |Round(frame x MsPerFrame) - LyricAdjustMs|.
int32_t frameLyricTime(int64_t frame, double msPerFrame, int32_t lyricAdjustMs);

// The title card lies over the frames whose lyric time is at most
// DisplaySeconds x 1000, when the card is on.
bool titleCardShown(const TimelineInputs& in, int32_t lyricTime);

// Where the title card's lines stand on a frame of height H: line 0 at
// y0 = Round((H - 6 h0) / 2), line i at y0 + i h0 + the lyric's vertical
// offset, h0 being line 0's font size.
int titleCardLineY(int line, int videoHeight, int titleFontSize, int verticalOffset);
// The left edge that centres a text `textWidth` wide on a frame `videoWidth` wide.
int titleCardLineX(int videoWidth, int textWidth);

// The state the driver shares with the two conversion callbacks.
struct FrameTimeline {
    double NowMs = 0;             // time of the frame being composed
    int64_t BaseFrame = 0;        // the first frame after the title clip
    bool SourceSwitched = false;  // the source just changed from the title clip to the photo
    int32_t NextPhotoIndex = 1;   // position in PreparedPaths of the next photo to load
    bool SkipFirstSlot = true;    // the first photo's slot runs: nothing loaded, no transition
    int TransitionStyle = 0;      // effect of the transition under way
    bool TitleStyleChosen = false;
    int EndingStyle = ClipTransitionStyles[0];
    MclImageHandle CurrentImage;  // the photo on screen: the still source
    MclImageHandle PhotoImage;    // the photo loaded last: a transition's incoming side
    QImage LyricBitmap;           // the frame's copy the karaoke lines are drawn on
    int32_t Cancelled = 0;        // -1 once the video is to end
    MclListHandle TitleClipList{nullptr, nullptr};
    MclListHandle EndingClipList{nullptr, nullptr};

    // The position of the next photo to load, among `count` prepared photos,
    // moving NextPhotoIndex on: past the last one the loop starts again at 0.
    int32_t takeNextPhotoIndex(int32_t count);
};

}  // namespace mtv
