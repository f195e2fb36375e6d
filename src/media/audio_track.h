#pragma once
// The sound track: the songs the audio-source callback names, one after the
// other, resampled for the encoder and encoded in step with the video — never
// more than one audio frame ahead of it — and silence once they are over.
#include "media/conversion_errors.h"
#include "media/converter.h"
#include "media/mpeg_writer.h"
#include "media/song_reader.h"

#include <memory>

namespace mtv::media {

class AudioTrack {
public:
    AudioTrack(MpegWriter& writer, const MclSourceFunc& ask, const MclAudioFunc& perFrame,
               ConversionErrors& errors);
    ~AudioTrack();
    AudioTrack(const AudioTrack&) = delete;
    AudioTrack& operator=(const AudioTrack&) = delete;

    // Asks for the first song. False when the conversion stops.
    bool start();
    // Encodes until at least `samples` samples are written in all.
    bool fillTo(int64_t samples);
    // Encodes the rest of the songs, for a track that does not end with the
    // video, the last frame padded with silence.
    bool drainSongs();

    int64_t written() const { return written_; }
    // The length of the first song as its file states it; 0 when unknown.
    double firstSongSeconds() const { return firstSongSeconds_; }

private:
    // Fills the FIFO with one frame's samples; false when the conversion stops.
    bool gatherFrame();
    bool nextSong();
    bool encodeFrame();

    MpegWriter& writer_;
    const MclSourceFunc& ask_;
    const MclAudioFunc& perFrame_;
    ConversionErrors& errors_;
    AudioFormat format_;
    AVAudioFifo* fifo_ = nullptr;
    FramePtr frame_ = newFrame();
    std::unique_ptr<SongReader> song_;
    int requests_ = 0;
    bool songsOver_ = false;
    int64_t written_ = 0;
    double firstSongSeconds_ = 0;
};

}  // namespace mtv::media
