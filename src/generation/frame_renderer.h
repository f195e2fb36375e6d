#pragma once
// The two questions the converter asks while it encodes: where the next
// video frames come from (SelectVideoSource) and what each output frame looks
// like (ComposeFrame). Both run on the converter's caller's thread, one call
// at a time, over the state of the FrameTimeline.
#include "generation/frame_timeline.h"
#include "generation/generation_host.h"
#include "generation/generation_photos.h"
#include "lyrics/lyric_sequencer.h"
#include "title/title_card.h"
#include "transitions/transition_view.h"

#include <optional>
#include <string>

namespace mtv {

// The status text of a prepared photo that is gone.
std::string missingPhotoText(const std::string& path);

class FrameRenderer {
public:
    // The renderer draws with the generator's own engine (in manual mode)
    // and lyric sequencer; all of them outlive it.
    FrameRenderer(FrameTimeline& timeline, TTransitionView& engine, LyricSequencer& lyrics,
                  GenerationHost& host);

    // Fixes what the coming generation reads: timeline inputs, the card, the
    // lyric style in effect, the photos.
    void prepare(const TimelineInputs& inputs, const TitleCard& card, const LyricStyle& style,
                 const GenerationPhotos& photos);

    // The start of a video, with the first photo in CurrentImage: it is the
    // loaded photo too, the engine starts from it (or, with a title clip,
    // from the clip), the ending clip's effect is drawn from its fixed seed
    // and the timeline's fields start over; then the random generator is
    // seeded from the clock.
    void startTimeline();
    // The end of a video: the lyrics no longer let the window's events run.
    void stopTimeline();

    // The video-source callback: the title clip, the photo on screen as a
    // still image, the ending clip, the end, or (a request the timeline
    // cannot answer) nothing, which lets the previous source serve again.
    void SelectVideoSource(MclSource& src, int n);

    // The frame callback: the transitions, the lyrics and the title card
    // drawn into `img`, which holds the source's picture.
    void ComposeFrame(MclImage& img, int64_t frame);

    // A failure the renderer cannot draw around (a prepared photo gone since
    // the window opened); the driver stops the conversion with it.
    std::optional<std::string> takeFailure();
    // The first lyric line that could not be read during the run, if any
    // (that step draws nothing and the lyrics go on with the next line).
    const std::optional<std::string>& lyricFailure() const { return lyricFailure_; }

private:
    void drawPhotoSlot(MclImage& img, int64_t rel);
    bool loadNextPhoto();
    void drawTitleTransition(MclImage& img);
    void drawEndingTransition(MclImage& img);
    // Starts the engine's transition when none runs and the frame takes its screen.
    void showEngineScreen(MclImage& img);
    void drawLyrics(MclImage& img, const MclText& text, int32_t lyricTime);
    void drawTitleCard(MclImage& img, MclText& text);

    FrameTimeline& tl_;
    TTransitionView& engine_;
    LyricSequencer& lyrics_;
    GenerationHost& host_;
    TimelineInputs in_;
    TitleCard card_;
    LyricStyle style_;
    const GenerationPhotos* photos_ = nullptr;
    std::optional<std::string> failure_;
    std::optional<std::string> lyricFailure_;
};

}  // namespace mtv
