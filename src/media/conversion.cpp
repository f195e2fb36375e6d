// MclConvert: one whole conversion on the caller's thread. For each output
// frame: its picture from the video source, the frame callback, the encoder;
// then the sound up to the frame's end, so that the song's end is met when
// the video reaches it.
#include "media/audio_track.h"
#include "media/conversion_errors.h"
#include "media/converter.h"
#include "media/image_fit.h"
#include "media/mcl_error.h"
#include "media/mpeg_writer.h"
#include "media/progress_reporter.h"
#include "media/video_feed.h"

#include <cmath>

namespace mtv {
namespace {

using namespace media;

class Conversion {
public:
    // errors_ holds references to the error callback and to run.frames. Each reported error
    // therefore carries the count of frames already written, and h must outlive this object.
    explicit Conversion(MclConverter& h)
        : h_(h), errors_(h.callbacks.error, h.run.frames), progress_(h) {}

    int run() {
        progress_.begin();
        // Short-circuit order: an early abort, then the settings and the writer, then encoding.
        // The first failure skips the rest and leads to abandon() instead of finish().
        const bool completed = !abortRequested() && prepare() && encodeAll();
        if (!completed) writer_.abandon();
        // running and ended are set before progress_.end(), so callbacks made there already see
        // the final timing.
        h_.run.running = false;
        h_.run.ended = std::chrono::steady_clock::now();
        progress_.end(completed);
        // Returns the last recorded error. stopAfter records even errors that let the run go on,
        // so a completed run may still return a code.
        return MclGetError();
    }

private:
    bool prepare() {
        if (!settingsUsable()) return false;
        // writerFailed() reports the error and returns false, so the expression is false exactly
        // when open() fails.
        return writer_.open(writerSettings()) || writerFailed();
    }

    bool writerFailed() {
        errors_.stopAfter(writer_.code(), writer_.why(), true);
        return false;
    }

    bool settingsUsable() {
        const auto& s = h_.settings;
        preset_ = discPreset(s.preset);
        if (!preset_)
            return refuseSettings("视频类型 " + std::to_string(s.preset) +
                                  " 不是 VCD（0）、SVCD（1）或 DVD（2）");
        // The size defaults to the preset's, e.g. 720 x 576 for DVD. An odd side or one outside
        // 16..4096 is refused, so 721 x 576 fails.
        size_ = s.size.value_or(QSize(preset_->width, preset_->height));
        if (size_.width() < 16 || size_.height() < 16 || size_.width() > 4096 ||
            size_.height() > 4096 || size_.width() % 2 || size_.height() % 2)
            return refuseSettings("无法编码 " + std::to_string(size_.width()) + " x " +
                                  std::to_string(size_.height()) + " 大小的画面");
        // The negated form also refuses NaN, because every comparison with NaN is false.
        if (!(s.framesPerSecond >= 1 && s.framesPerSecond <= 120))
            return refuseSettings("无法以每秒 " + std::to_string(s.framesPerSecond) + " 帧编码");
        if (s.videoPath.empty()) return refuseSettings("没有设置输出文件");
        // The audio path may only be empty or equal to the video path.
        if (!s.audioPath.empty() && s.audioPath != s.videoPath)
            return refuseSettings("声音只能写入视频文件本身" + inQuotes(s.videoPath));
        return true;
    }

    bool refuseSettings(std::string why) {
        errors_.stopAfter(MclErrorBadArgument, std::move(why), true);
        return false;
    }

    MpegWriter::Settings writerSettings() const {
        MpegWriter::Settings w;
        w.preset = preset_;
        w.size = size_;
        // Numerator and denominator are kept within 1001000; 25 becomes 25/1.
        w.frameRate = av_d2q(h_.settings.framesPerSecond, 1001000);
        w.path = h_.settings.videoPath;
        return w;
    }

    int64_t samplesBy(int64_t frames) const {
        // Computed from the total frame count, so rounding never accumulates. At 44100 Hz and 25
        // fps, 1 frame gives 1764 samples and 3 frames give 5292.
        return std::llround(double(frames) * writer_.sampleRate() / h_.settings.framesPerSecond);
    }

    bool encodeAll() {
        AudioTrack audio(writer_, h_.callbacks.audioSource, h_.callbacks.audioFrame, errors_);
        if (!audio.start() || abortRequested()) return false;
        progress_.expectFrames(
            std::llround(audio.firstSongSeconds() * h_.settings.framesPerSecond));
        VideoFeed feed(h_.callbacks.videoSource, size_, h_.settings.framesPerSecond, errors_);
        MclImage frame;
        for (int64_t index = 0;; ++index) {
            const VideoFeed::Result result = feed.pictureFor(index, frame.pixels);
            if (result == VideoFeed::Result::Stopped || abortRequested()) return false;
            if (result == VideoFeed::Result::Finished) break;
            if (h_.callbacks.frame) {
                h_.callbacks.frame(frame, index);
                if (abortRequested()) return false;
                // The callback may have replaced or resized the picture, so it is brought back to
                // size_ and RGB32 before encoding.
                keepFrameShape(frame.pixels);
            }
            if (!writer_.writePicture(frame.pixels, index)) return writerFailed();
            // Updated after each write, so errors_ reports the frames that are already done.
            h_.run.frames = index + 1;
            // Sound is written up to this frame's end: after frame 0 at 25 fps and 48000 Hz, that
            // is 1920 samples.
            if (!audio.fillTo(samplesBy(index + 1)) || abortRequested()) return false;
            h_.run.samples = audio.written();
            progress_.frameDone();
            if (abortRequested()) return false;
        }
        // Unless the audio is to end with the video, the remaining songs are written after the
        // last picture.
        if (!h_.settings.audioEndsWithVideo && !audio.drainSongs()) return false;
        h_.run.samples = audio.written();
        return writer_.finish() || writerFailed();
    }

    // A callback asked for the conversion to stop (abortConversion).
    bool abortRequested() {
        if (h_.run.abortCode == MclErrorNone) return false;
        // An abort is reported as fatal with the callback's own code and text.
        errors_.stopAfter(h_.run.abortCode, h_.run.abortText, true);
        return true;
    }

    // Whatever the frame callback left is encoded; a picture of another size
    // or format is fitted to the frame first.
    void keepFrameShape(QImage& picture) const {
        if (picture.size() == size_ && picture.format() == QImage::Format_RGB32) return;
        // A null picture becomes an all-black frame.
        if (picture.isNull()) {
            picture = QImage(size_, QImage::Format_RGB32);
            picture.fill(0xFF000000u);
            return;
        }
        // Any other size or format is letterboxed into size_ with black bars.
        picture = fittedInto(picture, size_, 0xFF000000u);
    }

    MclConverter& h_;
    ConversionErrors errors_;
    ProgressReporter progress_;
    MpegWriter writer_;
    const DiscPreset* preset_ = nullptr;
    QSize size_;
};

}  // namespace

int MclConvert(MclConverter& h) {
    media::clearError();
    // Clearing run also resets abortCode, so an abort left from an earlier run cannot stop this
    // one.
    h.run = {};
    h.run.started = std::chrono::steady_clock::now();
    h.run.running = true;
    return Conversion(h).run();
}

}  // namespace mtv
