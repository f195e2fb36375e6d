/*
 * Decodes a song through DecodedStream and resamples each frame to the target AudioFormat with a
 * swresample context, then pushes the samples into a caller's audio FIFO on demand. open must come
 * first: it decodes one frame ahead and marks it pending, so fill converts that frame before it
 * decodes more. fill drives the loop. configureFor builds a new resampler whenever the input
 * format changes. convertInto runs the resampler into a reusable sample buffer that only ever
 * grows.
 */
#include "media/song_reader.h"

namespace mtv::media {

// buffer_ comes from av_samples_alloc_array_and_samples, which makes one block for every channel's
// samples, held in buffer_[0], plus the pointer array itself, so both are freed.
SongReader::~SongReader() {
    if (buffer_) av_freep(&buffer_[0]);
    av_freep(&buffer_);
    av_channel_layout_uninit(&inLayout_);
}

bool SongReader::open(const std::string& path, const AudioFormat& target) {
    target_ = target;
    if (!stream_.open(path, AVMEDIA_TYPE_AUDIO)) return false;
    pending_ = stream_.next(frame_.get());
    return pending_;
}

bool SongReader::configureFor(const AVFrame* frame) {
    AVChannelLayout layout{};
    // A frame with no usable layout gets the default layout for its channel count, at least one,
    // so a frame of unspecified order still resamples.
    if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || frame->ch_layout.nb_channels == 0)
        av_channel_layout_default(&layout, std::max(1, frame->ch_layout.nb_channels));
    else av_channel_layout_copy(&layout, &frame->ch_layout);
    const bool same = resampler_ && inRate_ == frame->sample_rate && inFormat_ == frame->format &&
                      av_channel_layout_compare(&inLayout_, &layout) == 0;
    // The layout made above is owned here, so it is freed when the stored one already matches.
    if (same) {
        av_channel_layout_uninit(&layout);
        return true;
    }
    // A song whose format changes part-way (joined MPEG files do) gets a new
    // resampler from there on.
    SwrContext* raw = nullptr;
    const int status =
        swr_alloc_set_opts2(&raw, &target_.layout, target_.sampleFormat, target_.sampleRate,
                            &layout, AVSampleFormat(frame->format), frame->sample_rate, 0, nullptr);
    resampler_.reset(raw);
    av_channel_layout_uninit(&inLayout_);
    // After the old layout is freed, the local layout's allocation moves into inLayout_, so it is
    // not uninitialised here.
    inLayout_ = layout;
    inRate_ = frame->sample_rate;
    inFormat_ = frame->format;
    return status >= 0 && swr_init(raw) >= 0;
}

bool SongReader::convertInto(AVAudioFifo* fifo, const AVFrame* frame) {
    // The bound covers the frame's samples plus whatever the resampler still buffers; a null frame
    // flushes, asking for the buffered samples alone.
    const int capacity = swr_get_out_samples(resampler_.get(), frame ? frame->nb_samples : 0);
    if (capacity <= 0) return true;
    if (capacity > bufferSamples_) {
        if (buffer_) av_freep(&buffer_[0]);
        av_freep(&buffer_);
        if (av_samples_alloc_array_and_samples(&buffer_, nullptr, target_.layout.nb_channels,
                                               capacity, target_.sampleFormat, 0) < 0)
            return false;
        bufferSamples_ = capacity;
    }
    const int made =
        swr_convert(resampler_.get(), buffer_, capacity,
                    frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr,
                    frame ? frame->nb_samples : 0);
    if (made < 0) return false;
    return av_audio_fifo_write(fifo, reinterpret_cast<void**>(buffer_), made) == made;
}

bool SongReader::fill(AVAudioFifo* fifo, int wanted) {
    // Stops as soon as the FIFO reaches `wanted`; after the song ends the FIFO may hold fewer
    // samples than that.
    while (!ended_ && av_audio_fifo_size(fifo) < wanted) {
        if (!pending_ && !stream_.next(frame_.get())) {
            // The song's end: what the resampler still holds comes out.
            if (resampler_) convertInto(fifo, nullptr);
            ended_ = true;
            break;
        }
        pending_ = false;
        // A frame that cannot be converted is skipped like a damaged one.
        if (configureFor(frame_.get())) convertInto(fifo, frame_.get());
        av_frame_unref(frame_.get());
    }
    return !ended_;
}

}  // namespace mtv::media
