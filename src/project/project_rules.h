#pragma once
// The rules that recompute the project's derived values.
#include "media/probe.h"
#include "project/project_state.h"

#include <optional>

namespace mtv {

// What the title window knows of its clips, for the photo suggestion.
class TitleClipsSource {
public:
    virtual ~TitleClipsSource() = default;
    virtual const ClipInfo& titleClip() const = 0;
    virtual const ClipInfo& endingClip() const = 0;
};

// A source for the time before the title window exists: no clips.
const TitleClipsSource& noTitleClips();

// FramesPerSlot and StayFrames from the frame-rate selector's shown text.
// Throws mtv::ConversionError when the selector holds no choice.
void recomputeSlotFrames(ProjectState& state);

// AdviceText, FramesPerSlot and StayFrames from the current values and the
// clips' lengths ("[ 建议添加N张相片 ]").
void RefreshAdvice(ProjectState& state, const ClipInfo& titleClip, const ClipInfo& endingClip);

// A song's length in whole milliseconds (truncated); nothing when
// SongDurationMs cannot hold it: not a number, negative, or beyond about 596
// hours, which only a damaged or forged header claims.
std::optional<int32_t> songDurationMsOf(double seconds);

// The suggested photo count: (song - clips) div (stay + transition) + 1.
int64_t suggestedPhotoCount(int32_t songDurationMs, double clipSeconds, int staySeconds,
                            int transitionSeconds);

// The frame-rate selector changed: MsPerFrame, FramesPerSlot, StayFrames and
// SongFrames follow its position (any but 1..3 counts as 24).
void applyFrameRateChange(ProjectState& state);

// The video-type selector changed: VideoWidth x VideoHeight.
void applyVideoTypeChange(ProjectState& state);

}  // namespace mtv
