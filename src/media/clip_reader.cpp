/*
 * Plays a video clip as pictures on the output's timeline. open decodes the first frame into
 * shown_ and the next into pending_. showAt swaps pending_ into shown_ while its time, counted
 * from the clip's first frame, is no later than the asked time plus half a frame, and tells
 * whether the clip still covers that time. picture and pictureFor convert the shown frame to
 * RGB32; pictureFor adds black bars when the clip's shape on the 4:3 screen differs from the
 * frame's by more than 3%.
 */
#include "media/clip_reader.h"

#include "media/image_fit.h"

#include <cmath>
#include <cstring>

namespace mtv::media {
namespace {

// Shapes closer than this are stretched rather than given thin bars.
constexpr double kAspectTolerance = 0.03;

}  // namespace

bool ClipReader::open(const std::string& path) {
    if (!stream_.open(path, AVMEDIA_TYPE_VIDEO)) return false;
    if (!stream_.next(shown_.get())) return false;
    // A first frame without a time counts as 0, so start_ is a number.
    if (shown_->best_effort_timestamp == AV_NOPTS_VALUE) shown_->best_effort_timestamp = 0;
    start_ = timeOf(shown_.get());
    shownTime_ = 0;
    // A clip with only one frame leaves hasPending_ false.
    hasPending_ = decodePending();
    return true;
}

double ClipReader::timeOf(const AVFrame* frame) const {
    const int64_t pts = frame->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE) return std::nan("");
    return double(pts) * av_q2d(stream_.stream()->time_base);
}

double ClipReader::durationOf(const AVFrame* frame) const {
    // At 25 frames per second the guessed rate gives 0.04 s, and 0.04 s is also the value when no
    // rate is known.
    if (frame->pkt_duration > 0)
        return double(frame->pkt_duration) * av_q2d(stream_.stream()->time_base);
    const AVRational rate = av_guess_frame_rate(stream_.format(), stream_.stream(), nullptr);
    return rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 0.04;
}

bool ClipReader::decodePending() {
    if (!stream_.next(pending_.get())) return false;
    // A picture without a time follows the one before it.
    if (pending_->best_effort_timestamp == AV_NOPTS_VALUE)
        pending_->best_effort_timestamp =
            shown_->best_effort_timestamp +
            int64_t(std::llround(durationOf(shown_.get()) / av_q2d(stream_.stream()->time_base)));
    return true;
}

bool ClipReader::showAt(double seconds, double halfFrame) {
    // A frame due within half an output frame of the asked time is shown now.
    while (hasPending_ && timeOf(pending_.get()) - start_ <= seconds + halfFrame) {
        std::swap(shown_, pending_);
        av_frame_unref(pending_.get());
        shownTime_ = timeOf(shown_.get()) - start_;
        hasPending_ = decodePending();
    }
    if (hasPending_) return true;
    // The last frame lasts its duration less half a frame: shown at 2.0 with a duration of 0.04
    // and a half frame of 0.02, the clip covers times below 2.02.
    return seconds < shownTime_ + durationOf(shown_.get()) - halfFrame;
}

QImage ClipReader::convert(QSize size) {
    const AVFrame* f = shown_.get();
    // The cached context is handed in and the returned one taken back, so it is reused while the
    // sizes and formats stay the same.
    scaler_.reset(sws_getCachedContext(scaler_.release(), f->width, f->height,
                                       AVPixelFormat(f->format), size.width(), size.height(),
                                       AV_PIX_FMT_BGRA, SWS_BICUBIC, nullptr, nullptr, nullptr));
    QImage image(size, QImage::Format_RGB32);
    // If no scaler can be made, the picture is black.
    if (!scaler_) {
        image.fill(Qt::black);
        return image;
    }
    // One packed plane is written straight into the image's rows.
    uint8_t* planes[4] = {image.bits(), nullptr, nullptr, nullptr};
    int strides[4] = {int(image.bytesPerLine()), 0, 0, 0};
    sws_scale(scaler_.get(), f->data, f->linesize, 0, f->height, planes, strides);
    return image;
}

QImage ClipReader::picture() { return convert(QSize(shown_->width, shown_->height)); }

QImage ClipReader::pictureFor(QSize size) {
    const AVFrame* f = shown_.get();
    AVRational sar = f->sample_aspect_ratio;
    if (sar.num <= 0 || sar.den <= 0) sar = stream_.stream()->sample_aspect_ratio;
    // Without an aspect on either the frame or the stream, pixels count as square.
    const double pixelAspect = sar.num > 0 && sar.den > 0 ? av_q2d(sar) : 1.0;
    const double clipShape = f->width * pixelAspect / f->height;
    // The screen is 4:3 whatever the frame size; its pixels are as wide as that needs.
    const double screenPixelAspect = (4.0 / 3.0) / (double(size.width()) / size.height());
    const double shapeInPixels = clipShape / screenPixelAspect;
    const double frameShape = double(size.width()) / size.height();
    // A square 1920x1080 clip in a 720x576 frame gives 1.778 / 1.0667 = 1.667 against a frame
    // shape of 1.25, a ratio of 1.33, so it gets bars.
    if (std::abs(shapeInPixels / frameShape - 1) <= kAspectTolerance) return convert(size);
    // The clip's shape, scaled to a height of 10000 to keep precision, is passed to fitInside with
    // the frame size.
    const QSize fitted = fitInside(QSize(int(std::lround(shapeInPixels * 10000)), 10000), size);
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    const QImage inner = convert(fitted);
    const int left = (size.width() - fitted.width()) / 2,
              top = (size.height() - fitted.height()) / 2;
    // Copies four bytes per pixel, row by row, into the centred place, leaving the black bars
    // around it.
    for (int y = 0; y < inner.height(); ++y)
        std::memcpy(canvas.scanLine(top + y) + left * 4, inner.constScanLine(y),
                    size_t(inner.width()) * 4);
    return canvas;
}

}  // namespace mtv::media
