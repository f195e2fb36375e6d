/*
 * Computes the project's derived values: frame counts per photo slot, the song length in
 * milliseconds, the suggested photo count and its advice text, and the effects of frame-rate and
 * video-type changes. All of them write into the ProjectState they are given.
 */
#include "project/project_rules.h"

#include "base/numbers.h"

#include <cmath>
#include <limits>

namespace mtv {

const TitleClipsSource& noTitleClips() {
    struct None : TitleClipsSource {
        ClipInfo none;
        const ClipInfo& titleClip() const override { return none; }
        const ClipInfo& endingClip() const override { return none; }
    };
    // One shared instance, whose title and ending clips are the same default ClipInfo.
    static const None instance;
    return instance;
}

void recomputeSlotFrames(ProjectState& s) {
    // For example "25" with stay 5 and transition 2 gives FramesPerSlot 175 and StayFrames 125.
    const int fps = requireInt32(s.frameRateText());
    s.FramesPerSlot = fps * (s.StaySeconds + s.TransitionSeconds);
    s.StayFrames = fps * s.StaySeconds;
}

std::optional<int32_t> songDurationMsOf(double seconds) {
    const double ms = std::trunc(seconds * 1000);
    // The negated test also rejects NaN; 183.4567 seconds gives 183456.
    if (!(ms >= 0 && ms <= double(std::numeric_limits<int32_t>::max()))) return std::nullopt;
    return int32_t(ms);
}

int64_t suggestedPhotoCount(int32_t songDurationMs, double clipSeconds, int staySeconds,
                            int transitionSeconds) {
    // For example 183000 ms of song, 10.5 s of clips, stay 5 and transition 2: 172500 / 7000 is
    // 24, so 25 photos.
    const int64_t clipMs = roundHalfEven(clipSeconds * 1000);
    return divTruncate(int64_t(songDurationMs) - clipMs,
                       int64_t(staySeconds + transitionSeconds) * 1000) +
           1;
}

void RefreshAdvice(ProjectState& s, const ClipInfo& titleClip, const ClipInfo& endingClip) {
    // A zero length means no song length is known, so the text has no number.
    if (s.SongDurationMs == 0) {
        s.AdviceText = "[ 建议添加  张相片 ]";
    } else {
        double clipSeconds = 0;
        if (titleClip.isSet()) clipSeconds += titleClip.secondsValue();
        if (endingClip.isSet()) clipSeconds += endingClip.secondsValue();
        const int64_t n =
            suggestedPhotoCount(s.SongDurationMs, clipSeconds, s.StaySeconds, s.TransitionSeconds);
        s.AdviceText = "[ 建议添加" + std::to_string(n) + "张相片 ]";
    }
    // This may throw when the frame rate has no choice, after AdviceText is already set.
    recomputeSlotFrames(s);
}

void applyFrameRateChange(ProjectState& s) {
    const int fps = framesPerSecondFor(s.FrameRateIndex);
    s.MsPerFrame = msPerFrameFor(s.FrameRateIndex);
    s.FramesPerSlot = (s.StaySeconds + s.TransitionSeconds) * fps;
    s.StayFrames = s.StaySeconds * fps;
    // Unlike the other counts, SongFrames reads the selector text, so no choice gives 0 rather
    // than the 24 fallback; 183000 ms at "25" gives 4575.
    s.SongFrames = int32_t(int64_t(s.SongDurationMs) * parseInt32Or(s.frameRateText(), 0) / 1000);
}

void applyVideoTypeChange(ProjectState& s) {
    videoSizeFor(s.VideoTypeIndex, s.VideoWidth, s.VideoHeight);
}

}  // namespace mtv
