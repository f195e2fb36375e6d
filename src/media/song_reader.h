#pragma once
// A song decoded and resampled to the audio encoder's format, read on demand.
#include "media/av_support.h"
#include "media/decoded_stream.h"

extern "C" {
#include <libavutil/audio_fifo.h>
}

namespace mtv::media {

struct AudioFormat {
    int sampleRate = 0;
    AVChannelLayout layout{};
    AVSampleFormat sampleFormat = AV_SAMPLE_FMT_NONE;
};

class SongReader {
public:
    SongReader() = default;
    ~SongReader();
    SongReader(const SongReader&) = delete;
    SongReader& operator=(const SongReader&) = delete;

    // Opens the song and decodes its first frame. False with code() and why()
    // when it is missing, has no sound or none of it decodes.
    bool open(const std::string& path, const AudioFormat& target);

    // Adds samples to the FIFO until it holds `wanted`; false once the song
    // has ended (the FIFO then holds its last samples).
    bool fill(AVAudioFifo* fifo, int wanted);

    // The song's length as the file states it, in seconds; 0 when unknown.
    double statedSeconds() const { return stream_.statedSeconds(); }

    MclErrorCode code() const { return stream_.code(); }
    const std::string& why() const { return stream_.why(); }

private:
    bool configureFor(const AVFrame* frame);
    bool convertInto(AVAudioFifo* fifo, const AVFrame* frame);

    DecodedStream stream_;
    AudioFormat target_;
    ResamplerPtr resampler_;
    int inRate_ = 0;
    int inFormat_ = -1;
    AVChannelLayout inLayout_{};
    FramePtr frame_ = newFrame();
    bool pending_ = false;  // frame_ holds a decoded frame not yet converted
    bool ended_ = false;
    uint8_t** buffer_ = nullptr;
    int bufferSamples_ = 0;
};

}  // namespace mtv::media
