#pragma once
// One stream of a media file (the song's audio or a clip's video), demuxed
// and decoded frame by frame.
#include "media/av_support.h"
#include "media/mcl.h"

#include <string>

namespace mtv::media {

class DecodedStream {
public:
    // Opens the file and the decoder of its main stream of `type`. On failure
    // returns false with `code` and `why` (what went wrong, without the path).
    bool open(const std::string& path, AVMediaType type);

    // The next decoded frame into `frame`; false at the end of the stream.
    // Damaged packets are skipped; a stream that yields nothing but damage
    // ends with failed() set.
    bool next(AVFrame* frame);

    bool failed() const { return !why_.empty(); }
    MclErrorCode code() const { return code_; }
    const std::string& why() const { return why_; }

    AVFormatContext* format() const { return format_.get(); }
    AVStream* stream() const { return stream_; }
    AVCodecContext* codec() const { return codec_.get(); }
    int64_t framesDecoded() const { return framesDecoded_; }

    // The stream's length in seconds as the file states it; 0 when unknown.
    double statedSeconds() const;

private:
    bool refuse(MclErrorCode code, std::string why);
    // Feeds the decoder the next packet of the stream; false at the end of
    // the file (the decoder is then drained).
    bool feed();

    InputPtr format_;
    CodecPtr codec_;
    PacketPtr packet_ = newPacket();
    AVStream* stream_ = nullptr;
    bool draining_ = false;
    bool finished_ = false;
    int damagedInARow_ = 0;
    int64_t framesDecoded_ = 0;
    MclErrorCode code_ = MclErrorNone;
    std::string why_;
};

}  // namespace mtv::media
