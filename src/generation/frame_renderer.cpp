/*
 * Draws the generated video for the converter. prepare() fixes what a run reads, and
 * startTimeline() resets the shared FrameTimeline and the transition engine. The converter then
 * calls SelectVideoSource and ComposeFrame, and stopTimeline() ends the run. Each frame is placed
 * on the timeline at its number times MsPerFrame and falls in the title, photo or ending section.
 * Photos are loaded one per slot into PhotoImage and CurrentImage, and transitions come from the
 * engine in manual mode with the progress set per frame. Lyrics and the title card are painted on
 * top, and failures are kept for the driver to take rather than thrown.
 */
#include "generation/frame_renderer.h"

#include "base/app_random.h"
#include "base/error.h"
#include "lyrics/lrc_line_drawing.h"
#include "transitions/style_table.h"

#include <QPainter>

namespace mtv {
namespace {

// The shadow colour given to every title card line.
constexpr ColourValue CardShadowGrey = 0x808080;
// The clip's frame stays the engine's screen over the first frames of the
// title transition, so that its start takes it as the outgoing picture.
constexpr double TitleScreenWindowMs = 60;

// One of the effects used next to the clips, drawn uniformly.
int randomClipStyle() {
    // below() is passed the table's size and its result indexes the table, so the style returned
    // is one of the table's entries.
    return ClipTransitionStyles[size_t(appRandom().below(int32_t(ClipTransitionStyles.size())))];
}

}  // namespace

FrameRenderer::FrameRenderer(FrameTimeline& timeline, TTransitionView& engine,
                             LyricSequencer& lyrics, GenerationHost& host)
    : tl_(timeline), engine_(engine), lyrics_(lyrics), host_(host) {}

// Inputs, card and style are copied, but the photos are kept by pointer, so the caller's
// GenerationPhotos must outlive the run. Both failures are cleared so that nothing carries over
// from an earlier run.
void FrameRenderer::prepare(const TimelineInputs& inputs, const TitleCard& card,
                            const LyricStyle& style, const GenerationPhotos& photos) {
    in_ = inputs;
    card_ = card;
    style_ = style;
    photos_ = &photos;
    failure_.reset();
    lyricFailure_.reset();
}

std::string missingPhotoText(const std::string& path) {
    return "相片文件已不存在：" + quotedText(path);
}

void FrameRenderer::startTimeline() {
    // Two-row lyrics let the window's events run between their drawings
    // while the video is made (the song preview's ticks do not).
    lyrics_.setAfterDrawing([this] { host_.letEventsRun(); });
    // The first photo is copied into PhotoImage, which the first slot uses without a load.
    MclImgCopy(*tl_.PhotoImage, *tl_.CurrentImage);
    engine_.Stop();
    engine_.Clear();
    // SkipFirstSlot stops the first slot from loading a photo at q 0 and from drawing a
    // transition; drawPhotoSlot clears it when q reaches P.
    tl_.SkipFirstSlot = true;
    if (!in_.HasTitleClip) engine_.SetDisplayAnimate(MclImgToDIB(*tl_.CurrentImage));

    // The fixed seed and the discarded draw make EndingStyle the same for every video. randomize()
    // afterwards keeps the photo styles from repeating.
    appRandom().setSeed(EndingStyleSeed);
    randomClipStyle();  // the first draw is not used
    tl_.EndingStyle = randomClipStyle();
    tl_.NowMs = 0;
    tl_.SourceSwitched = false;
    tl_.TitleStyleChosen = false;
    tl_.BaseFrame = 0;
    appRandom().randomize();
}

void FrameRenderer::stopTimeline() { lyrics_.setAfterDrawing({}); }

std::optional<std::string> FrameRenderer::takeFailure() {
    std::optional<std::string> failure;
    failure.swap(failure_);
    return failure;
}

// A cancelled run finishes the source. Between the title's end and the ending's start, bounds
// included, the source is the still CurrentImage. For example, with TitleSeconds 5, SongDurationMs
// 200000 and EndingSeconds 10, any NowMs from 5000 to 190000 gets the still image.
void FrameRenderer::SelectVideoSource(MclSource& src, int n) {
    if (tl_.Cancelled != 0) return MclSourceFinished(src);
    const double titleEndMs = in_.TitleSeconds * 1000;
    const double photosEndMs = in_.SongDurationMs - in_.EndingSeconds * 1000;
    if (tl_.NowMs >= titleEndMs && photosEndMs >= tl_.NowMs)
        return MclSourceSetImage(src, *tl_.CurrentImage);
    std::string path;
    // During the title, request 0 with a listed clip plays the file. Any other request gets the
    // still image and sets SourceSwitched, so the next ComposeFrame restarts the slot count from
    // its frame.
    if (in_.HasTitleClip && tl_.NowMs < titleEndMs) {
        if (n == 0 && MclListGetName(*tl_.TitleClipList, 0, path)) {
            MclSourceSetFile(src, path);
            tl_.SourceSwitched = false;
        } else {
            MclSourceSetImage(src, *tl_.CurrentImage);
            tl_.SourceSwitched = true;
        }
        return;
    }
    if (in_.HasEndingClip && photosEndMs < tl_.NowMs) {
        // After the photos end, the ending clip plays while NowMs has not passed the song's end;
        // past it, or with no clip name, the source is finished.
        if (MclListGetName(*tl_.EndingClipList, 0, path) && in_.SongDurationMs >= tl_.NowMs)
            MclSourceSetFile(src, path);
        else MclSourceFinished(src);
    }
    // Otherwise nothing is answered: the previous source serves once more.
}

void FrameRenderer::ComposeFrame(MclImage& img, int64_t frame) {
    // For example, frame 250 at 40 ms per frame gives NowMs 10000. The text object is made per
    // frame and freed after the card is drawn.
    tl_.NowMs = double(frame) * in_.MsPerFrame;
    MclTextHandle text = makeLrcTextObject(style_);
    // A switch makes this frame the base of the new slot and advances NextPhotoIndex.
    // drawTitleTransition set it to 0, so this makes it 1.
    if (tl_.SourceSwitched) {
        tl_.BaseFrame = frame;
        tl_.NextPhotoIndex = tl_.NextPhotoIndex + 1;
    }
    tl_.SourceSwitched = false;
    const int64_t rel = frame - tl_.BaseFrame;

    // The title and ending sections draw only during their transitions; at other times img keeps
    // the clip's frame as the source gave it.
    switch (sectionAt(in_, tl_.NowMs)) {
    case TimelineSection::Photo:
        drawPhotoSlot(img, rel);
        break;
    case TimelineSection::Title:
        if (inTitleTransition(in_, tl_.NowMs)) drawTitleTransition(img);
        break;
    case TimelineSection::Ending:
        if (inEndingTransition(in_, tl_.NowMs)) drawEndingTransition(img);
        break;
    }

    // The lyric time includes LyricAdjustMs, and the card is decided on that time, not on NowMs.
    // The card is drawn after the lyrics, so it lies on top of them.
    const int32_t t = frameLyricTime(frame, in_.MsPerFrame, in_.LyricAdjustMs);
    drawLyrics(img, *text, t);
    if (titleCardShown(in_, t)) drawTitleCard(img, *text);
    MclTextFree(text);
    host_.frameComposed(img);
}

void FrameRenderer::drawPhotoSlot(MclImage& img, int64_t rel) {
    // q is the position within the current slot. At q 0 the next photo is loaded, and for q from 1
    // to T the transition advances. From T+1 to P the engine stops and the frame keeps the still
    // photo. For example, with P 100 and T 25, q 0 to 25 are transition frames and q 26 to 100 are
    // still.
    const int P = in_.FramesPerSlot;
    const int T = in_.TransitionFrames();
    const int64_t q = slotPosition(rel, P);
    // A failed load returns without drawing; img keeps the source picture, and failure_ waits for
    // takeFailure().
    if (q == 0 && !tl_.SkipFirstSlot && !loadNextPhoto()) return;
    if (q == P) tl_.SkipFirstSlot = false;
    if (T < q && q <= P) engine_.Stop();  // the frame keeps the still photo of the source
    if (q <= T && !tl_.SkipFirstSlot) {
        engine_.SetStyle(tl_.TransitionStyle);
        engine_.SetManual(true);
        engine_.SetProgress(slotTransitionProgress(q, T));
        showEngineScreen(img);
    }
}

bool FrameRenderer::loadNextPhoto() {
    const int32_t k = tl_.takeNextPhotoIndex(photos_->count());
    // The photo is loaded at the video's size, and on failure the message names the prepared path
    // of that index.
    if (!photos_->load(k, in_.VideoWidth, in_.VideoHeight, *tl_.PhotoImage)) {
        failure_ = missingPhotoText(photos_->PreparedPaths[size_t(k)]);
        return false;
    }
    // CurrentImage is what SelectVideoSource hands out as the still source, so it takes the new
    // photo. The style is drawn from 1 to StyleCount by adding one to below().
    MclImgCopy(*tl_.CurrentImage, *tl_.PhotoImage);
    tl_.TransitionStyle = appRandom().below(StyleCount) + 1;
    engine_.SetPicture(MclImgToDIB(*tl_.PhotoImage));
    return true;
}

void FrameRenderer::drawTitleTransition(MclImage& img) {
    tl_.NextPhotoIndex = 0;  // the switch to the still photo makes it 1
    const double startMs = (in_.TitleSeconds - in_.TransitionSeconds) * 1000;
    // Within the first TitleScreenWindowMs of the transition, the engine's screen is the clip
    // frame. For example, with TitleSeconds 5 and TransitionSeconds 2, startMs is 3000 and this
    // holds up to NowMs 3060.
    if (tl_.NowMs <= startMs + TitleScreenWindowMs) engine_.SetDisplayAnimate(MclImgToDIB(img));
    // The style is drawn once and kept for every frame of the title transition.
    if (!tl_.TitleStyleChosen) {
        tl_.TransitionStyle = randomClipStyle();
        tl_.TitleStyleChosen = true;
    }
    engine_.SetStyle(tl_.TransitionStyle);
    // The outgoing side follows the playing clip.
    engine_.SetPreviouspic(MclImgToDIB(img));
    engine_.SetPicture(MclImgToDIB(*tl_.PhotoImage));
    engine_.SetManual(true);
    engine_.SetProgress(titleTransitionProgress(in_, tl_.NowMs));
    showEngineScreen(img);
}

void FrameRenderer::drawEndingTransition(MclImage& img) {
    // The current clip frame in img is passed as the previous picture and PhotoImage as the
    // picture. The style is the seeded EndingStyle, which startTimeline fixed for every video.
    engine_.SetPicture(MclImgToDIB(*tl_.PhotoImage));
    engine_.SetStyle(tl_.EndingStyle);
    engine_.SetPreviouspic(MclImgToDIB(img));
    engine_.SetManual(true);
    engine_.SetProgress(endingTransitionProgress(in_, tl_.NowMs));
    showEngineScreen(img);
}

void FrameRenderer::showEngineScreen(MclImage& img) {
    // The engine is started only when it is idle and has a picture, but its display is copied into
    // img on every call.
    if (!engine_.Busy() && !engine_.IsPictureEmpty()) engine_.Start();
    MclDIBToImg(img, engine_.displayAnimate());
}

void FrameRenderer::drawLyrics(MclImage& img, const MclText& text, int32_t lyricTime) {
    const int W = in_.VideoWidth, H = in_.VideoHeight;
    try {
        // LRC steps get no canvas and return text that is drawn on the frame. KSC steps need lines
        // and an index in range, and paint straight onto a QImage copy of the frame.
        if (lyrics_.LyricKind == LyricKindLrc) {
            const LyricStepResult step = lyrics_.LyricStep(lyricTime, nullptr, W, H,
                                                           LyricSequencer::GenerationEarlySwitchMs);
            if (step.lrcText) drawLrcText(img, text, *step.lrcText, style_);
        } else if (lyrics_.LyricKind == LyricKindKsc && !lyrics_.KscLines.empty() &&
                   lyrics_.KscLineIndex < int(lyrics_.KscLines.size())) {
            tl_.LyricBitmap = MclImgToDIB(img);
            {
                // The painter is scoped so that it ends before the bitmap is copied back into img.
                QPainter canvas(&tl_.LyricBitmap);
                lyrics_.LyricStep(lyricTime, &canvas, W, H,
                                  LyricSequencer::GenerationEarlySwitchMs);
            }
            MclDIBToImg(img, tl_.LyricBitmap);
            // The frame alone holds its pixels again, so the title card draws
            // on them in place.
            tl_.LyricBitmap = QImage();
        }
    } catch (const Error& e) {
        // As in the preview, a line that cannot be read ends this step only.
        if (!lyricFailure_) lyricFailure_ = e.what();
    }
}

void FrameRenderer::drawTitleCard(MclImage& img, MclText& text) {
    const int titleSize = card_.Lines[0].FontSize;
    for (int i = 0; i < TitleLineCount; ++i) {
        const TitleLine& line = card_.Lines[size_t(i)];
        MclTextSetFont(text, line.FontName, line.FontSize, 1, 1);
        MclTextSetColor(text, resolveColour(line.Colour), resolveColour(line.OutlineColour),
                        CardShadowGrey, -1);
        if (i == 0) MclTextShadow(text, 2, 2, 2);
        else MclTextShadow(text, 2, 1, 1);
        int width = 0, height = 0;
        MclTextGetExtents(text, line.Text, width, height);
        MclImgText(img, text, titleCardLineX(in_.VideoWidth, width),
                   titleCardLineY(i, in_.VideoHeight, titleSize, style_.VerticalOffset), line.Text);
    }
}

}  // namespace mtv
