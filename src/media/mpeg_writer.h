#pragma once
// The output file: MPEG video and audio encoders and the disc muxer. The
// stream is written under a temporary name and renamed into place only when
// it is complete, so a failed or aborted run never leaves a file that looks
// finished.
//
// Pictures and sound handed over are encoded on a thread of the writer's
// own, in order, while the caller goes on with the next frame; a failure
// there shows at the next hand-over (or at finish) as a false answer.
#include "media/av_support.h"
#include "media/disc_presets.h"
#include "media/mcl.h"
#include "media/work_queue.h"

#include <QImage>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace mtv::media {

class MpegWriter {
public:
    struct Settings {
        const DiscPreset* preset = nullptr;
        QSize size;
        AVRational frameRate{25, 1};
        std::string path;
    };

    MpegWriter() = default;
    ~MpegWriter();
    MpegWriter(const MpegWriter&) = delete;
    MpegWriter& operator=(const MpegWriter&) = delete;

    // Creates the temporary file and sets up the encoders and the muxer.
    bool open(const Settings& settings);

    // Hands over one RGB32 picture of the output size as frame `index`; the
    // picture's pixels are shared, never changed.
    bool writePicture(const QImage& picture, int64_t index);
    // Hands over one frame of audio in the audio encoder's format (see
    // below); its time stamp is set here. The samples are shared.
    bool writeAudio(const AVFrame* samples);

    // The audio encoder's input: rate, stereo layout, sample format, and the
    // samples of one frame.
    int sampleRate() const { return audio_->sample_rate; }
    const AVChannelLayout& channelLayout() const { return audio_->ch_layout; }
    AVSampleFormat sampleFormat() const { return audio_->sample_fmt; }
    int audioFrameSize() const { return audio_->frame_size; }

    // Drains the encoders, completes the stream and renames the file into place.
    bool finish();
    // Closes and deletes the temporary file.
    void abandon();

    // The first failure, wherever it happened.
    MclErrorCode code() const;
    std::string why() const;

private:
    using Configure = std::function<void(AVCodecContext*, const AVCodec*, AVDictionary** options)>;

    bool refuse(MclErrorCode code, std::string why);
    // Sets up one encoder, filled in by `configure`, and its stream; null on failure.
    AVStream* addStream(CodecPtr& codec, AVCodecID id, const std::string& what,
                        const Configure& configure);
    bool openVideo(const Settings& settings);
    bool openAudio(const Settings& settings);
    // A frame the encoder no longer holds, from a small pool (fresh buffers
    // every frame would cost page faults on each).
    AVFrame* writableFrame();
    bool convert(const QImage& picture);
    bool encodePicture(const QImage& picture, int64_t index);
    // Stops the encoding thread once what it holds is encoded; false when
    // the encoding failed.
    bool stopEncoding();
    // Sends a frame (null: drain) and writes every packet that comes out.
    bool encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame);
    bool closeFile();

    std::unique_ptr<WorkQueue> encoding_;
    std::string path_, partPath_;
    AVFormatContext* muxer_ = nullptr;
    CodecPtr video_, audio_;
    AVStream* videoStream_ = nullptr;
    AVStream* audioStream_ = nullptr;
    std::vector<FramePtr> yuvFrames_;
    AVFrame* current_ = nullptr;  // the last picture converted
    QImage converted_;            // and the picture it was converted from
    PacketPtr packet_ = newPacket();
    qint64 convertedKey_ = 0;
    int64_t audioPts_ = 0;
    bool fileOpen_ = false;
    bool created_ = false;  // the temporary file exists and is ours to remove
    bool done_ = false;
    mutable std::mutex errorMutex_;  // the encoding thread fails too
    MclErrorCode code_ = MclErrorNone;
    std::string why_;
};

}  // namespace mtv::media
