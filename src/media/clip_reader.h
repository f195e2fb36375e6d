#pragma once
// A video clip read picture by picture, each with its time from the clip's
// start, and turned into RGB32 images.
#include "media/av_support.h"
#include "media/decoded_stream.h"

#include <QImage>

namespace mtv::media {

class ClipReader {
public:
    // Opens the clip and decodes its first picture. False with code() and
    // why() when the file is missing, has no video or yields no picture.
    bool open(const std::string& path);

    // Moves on to the picture shown at `seconds` from the clip's start (the
    // last one that begins no later than half an output frame after it).
    // False once the clip has ended before that time.
    bool showAt(double seconds, double halfFrame);

    // The picture shown now, at its own size.
    QImage picture();
    // The picture shown now fitted by its display aspect into `size` of a
    // 4:3 screen, black bars where the shapes differ.
    QImage pictureFor(QSize size);

    MclErrorCode code() const { return stream_.code(); }
    const std::string& why() const { return stream_.why(); }

private:
    double timeOf(const AVFrame* frame) const;
    double durationOf(const AVFrame* frame) const;
    bool decodePending();
    QImage convert(QSize size);

    DecodedStream stream_;
    FramePtr shown_ = newFrame();
    FramePtr pending_ = newFrame();
    bool hasPending_ = false;
    double start_ = 0;
    double shownTime_ = 0;
    ScalerPtr scaler_;
};

}  // namespace mtv::media
