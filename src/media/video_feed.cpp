/*
 * Produces one picture per output frame from the sources a callback names. pictureFor first lets a
 * current clip serve the frame, then a still that is waiting for its one frame. Otherwise it asks
 * takeAnswer for a new source, retrying up to a fixed number of requests. last_ keeps the most
 * recent picture, so an answer of nothing, or running out of requests, repeats it.
 */
#include "media/video_feed.h"

#include "media/image_fit.h"
#include "media/mcl_error.h"

namespace mtv::media {
namespace {

// A callback that names nothing but clips that end at once must not keep one
// frame waiting forever.
constexpr int kMaxRequestsPerFrame = 8;

constexpr uint32_t kBlack = 0xFF000000u;

}  // namespace

VideoFeed::VideoFeed(const MclSourceFunc& ask, QSize size, double framesPerSecond,
                     ConversionErrors& errors)
    : ask_(ask), size_(size), framesPerSecond_(framesPerSecond), errors_(errors) {}

VideoFeed::Result VideoFeed::pictureFor(int64_t index, QImage& picture) {
    for (int attempt = 0; attempt < kMaxRequestsPerFrame; ++attempt) {
        if (clip_) {
            const double halfFrame = 0.5 / framesPerSecond_;
            // Frame time is counted from the clip's first frame: at 25 fps, frame 130 of a clip
            // started at frame 100 asks for 1.2 s, with half a frame's tolerance.
            if (clip_->showAt(double(index - clipStart_) / framesPerSecond_, halfFrame)) {
                picture = last_ = clip_->pictureFor(size_);
                return Result::Picture;
            }
            // The clip has ended; clearing it lets the next source be asked for.
            clip_.reset();
        }
        if (stillWaiting_) {
            stillWaiting_ = false;
            picture = last_ = still_;
            return Result::Picture;
        }
        bool finished = false, nothing = false;
        if (!takeAnswer(index, finished, nothing)) return Result::Stopped;
        if (finished) return Result::Finished;
        if (nothing) break;
    }
    // Nothing new: the previous source serves this frame once more.
    if (last_.isNull()) {
        last_ = QImage(size_, QImage::Format_RGB32);
        last_.fill(kBlack);
    }
    picture = last_;
    return Result::Picture;
}

bool VideoFeed::takeAnswer(int64_t index, bool& finished, bool& nothing) {
    MclSource answer;
    // requests_ counts every request across all frames and is passed to the callback; with no
    // callback the feed finishes at once.
    if (ask_) ask_(answer, requests_++);
    else answer.kind = MclSource::Kind::Finished;
    switch (answer.kind) {
    case MclSource::Kind::Finished:
        finished = true;
        return true;
    case MclSource::Kind::Nothing:
        nothing = true;
        return true;
    case MclSource::Kind::Image:
        if (answer.image.isNull())
            return !errors_.stopAfter(MclErrorBadArgument, "作为视频画面的图像是空白的", false);
        still_ = fittedInto(answer.image, size_, kBlack);
        stillWaiting_ = true;
        return true;
    case MclSource::Kind::File: {
        // A path that already failed to open is not reported again; the loop moves on and asks for
        // another source.
        if (brokenClips_.count(answer.path)) return true;
        auto clip = std::make_unique<ClipReader>();
        if (!clip->open(answer.path)) {
            brokenClips_.insert(answer.path);
            return !errors_.stopAfter(
                clip->code(), "无法读取视频" + inQuotes(answer.path) + "：" + clip->why(), false);
        }
        clip_ = std::move(clip);
        clipStart_ = index;
        return true;
    }
    }
    return true;
}

}  // namespace mtv::media
