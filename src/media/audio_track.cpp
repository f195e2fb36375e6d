/*
 * Feeds the encoder one audio frame at a time from a chain of songs. start asks for the first
 * song. fillTo and drainSongs then alternate two steps: gatherFrame tops up the FIFO from the
 * current SongReader and asks for the next song when it runs dry, and encodeFrame reads out one
 * frame, pads any shortfall with silence and writes it. Once the callback answers with anything
 * but a file, or after 64 requests, songsOver_ stays set, and frames are filled with silence.
 */
#include "media/audio_track.h"

#include "media/mcl_error.h"

namespace mtv::media {
namespace {

// A callback that keeps naming songs that cannot be read stops being asked.
constexpr int kMaxSongRequests = 64;

}  // namespace

AudioTrack::AudioTrack(MpegWriter& writer, const MclSourceFunc& ask, const MclAudioFunc& perFrame,
                       ConversionErrors& errors)
    : writer_(writer), ask_(ask), perFrame_(perFrame), errors_(errors) {
    format_.sampleRate = writer.sampleRate();
    av_channel_layout_copy(&format_.layout, &writer.channelLayout());
    format_.sampleFormat = writer.sampleFormat();
    // The FIFO starts with room for four encoder frames.
    fifo_ = av_audio_fifo_alloc(format_.sampleFormat, format_.layout.nb_channels,
                                writer.audioFrameSize() * 4);
}

AudioTrack::~AudioTrack() {
    if (fifo_) av_audio_fifo_free(fifo_);
    av_channel_layout_uninit(&format_.layout);
}

bool AudioTrack::start() { return nextSong(); }

bool AudioTrack::nextSong() {
    song_.reset();
    while (!songsOver_) {
        MclSource answer;
        // Every ask counts, failed opens included, and the callback is passed the count from
        // before the ask.
        if (ask_ && requests_ < kMaxSongRequests) ask_(answer, requests_++);
        else answer.kind = MclSource::Kind::Finished;
        // Only a file answers for the sound; anything else ends it.
        if (answer.kind != MclSource::Kind::File) {
            songsOver_ = true;
            break;
        }
        auto song = std::make_unique<SongReader>();
        if (song->open(answer.path, format_)) {
            // Only the first request's song sets the length; if that song fails to open, the
            // length stays 0.
            if (requests_ == 1) firstSongSeconds_ = song->statedSeconds();
            song_ = std::move(song);
            break;
        }
        // When the error handler lets the conversion go on, the loop asks for another song.
        if (errors_.stopAfter(song->code(),
                              "无法读取音乐" + inQuotes(answer.path) + "：" + song->why(), false))
            return false;
    }
    return true;
}

bool AudioTrack::gatherFrame() {
    const int frameSize = writer_.audioFrameSize();
    while (av_audio_fifo_size(fifo_) < frameSize && !songsOver_) {
        // A fill that returns false sends the loop to the next song.
        if (song_ && song_->fill(fifo_, frameSize)) continue;
        // The song has been read to its end: the next source is asked for now,
        // while the video stands at the song's end.
        if (!nextSong()) return false;
    }
    return true;
}

bool AudioTrack::encodeFrame() {
    const int frameSize = writer_.audioFrameSize();
    AVFrame* f = frame_.get();
    // The same frame is reused for each write; unref drops the previous buffers first.
    av_frame_unref(f);
    f->nb_samples = frameSize;
    f->format = format_.sampleFormat;
    f->sample_rate = format_.sampleRate;
    av_channel_layout_copy(&f->ch_layout, &format_.layout);
    if (av_frame_get_buffer(f, 0) < 0)
        return !errors_.stopAfter(MclErrorEncoder, "内存不足，无法处理声音", true);
    const int taken = av_audio_fifo_read(fifo_, reinterpret_cast<void**>(f->data), frameSize);
    // With a frame of 1152 samples and 400 in the FIFO, the last 752 are silence; max keeps a
    // negative return from counting.
    if (taken < frameSize)
        av_samples_set_silence(f->data, std::max(taken, 0), frameSize - std::max(taken, 0),
                               format_.layout.nb_channels, format_.sampleFormat);
    if (!writer_.writeAudio(f)) return !errors_.stopAfter(writer_.code(), writer_.why(), true);
    // Counts whole frames, padding included, which is what fillTo compares against.
    written_ += frameSize;
    if (perFrame_) perFrame_(frameSize, format_.sampleRate, format_.layout.nb_channels);
    return true;
}

bool AudioTrack::fillTo(int64_t samples) {
    while (written_ < samples) {
        if (!gatherFrame() || !encodeFrame()) return false;
    }
    return true;
}

bool AudioTrack::drainSongs() {
    // Runs until no song is left and the FIFO is empty.
    while (!songsOver_ || av_audio_fifo_size(fifo_) > 0) {
        if (!gatherFrame() || !encodeFrame()) return false;
    }
    return true;
}

}  // namespace mtv::media
