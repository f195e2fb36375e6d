/*
 * Encodes RGB32 pictures and audio frames into the video and audio streams of a disc format and
 * muxes them into `path + ".part"`, renaming that file to the real path only after a complete run.
 * `open` sets things up in this order: the muxer, then one encoder and stream per medium through
 * `addStream`, then the file, then the header, and last the work queue. `writePicture` and
 * `writeAudio` post tasks to that queue. On its thread, `convert` turns pictures into YUV frames
 * from a reused pool, and `encode` turns frames into packets for the muxer. `finish` drains the
 * queue, then flushes, completes and renames; a failure, or destruction before `finish`, goes
 * through `abandon`, which frees the muxer and deletes the part file. Both threads record failures
 * through `refuse`, which keeps only the first one under a mutex.
 */
#include "media/mpeg_writer.h"

#include "base/error.h"
#include "base/gb18030.h"
#include "media/mcl_error.h"
#include "media/rgb_to_yuv.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <cstring>
#include <filesystem>

namespace mtv::media {
namespace {

// Every disc format shows 4:3; the pixels are as wide as that needs.
AVRational fourByThreePixels(QSize size) {
    // The sample aspect is (4·height)/(3·width), reduced with terms up to 65536; 720×576 gives
    // 2304/2160 = 16/15, and 352×288 gives 1152/1056 = 12/11.
    AVRational aspect;
    av_reduce(&aspect.num, &aspect.den, int64_t(4) * size.height(), int64_t(3) * size.width(),
              1 << 16);
    return aspect;
}

// Pictures handed over and not yet encoded, at most: enough to keep the
// encoding busy while the next frame is drawn, few enough to keep memory flat.
constexpr size_t kPicturesWaiting = 3;

// How long the muxer may hold packets back to interleave them, as ffmpeg does.
constexpr int kMaxMuxDelayMicroseconds = 700000;

// The encoder's stream facts (its buffer and peak rate among them) go with the
// stream: the SVCD muxer sizes its rate by the video's peak, not its average.
void copyEncoderFacts(const AVCodecContext* codec, AVStream* stream) {
    // Codec parameters, time base and coded side data are copied, so the muxer sees the encoder's
    // buffer size and rates; a side-data entry whose allocation fails is left out.
    avcodec_parameters_from_context(stream->codecpar, codec);
    stream->time_base = codec->time_base;
    for (int i = 0; i < codec->nb_coded_side_data; ++i) {
        const AVPacketSideData& data = codec->coded_side_data[i];
        if (uint8_t* copy = av_stream_new_side_data(stream, data.type, data.size))
            memcpy(copy, data.data, data.size);
    }
}

}  // namespace

// Runs `abandon` only when neither `finish` nor `abandon` has run, so an unfinished run leaves no
// part file behind.
MpegWriter::~MpegWriter() {
    if (!done_) abandon();
}

// Later failures never overwrite the first one. It always answers false, so callers can write
// `return refuse(...)` or `ok = refuse(...)`.
bool MpegWriter::refuse(MclErrorCode code, std::string why) {
    std::scoped_lock lock(errorMutex_);
    if (code_ == MclErrorNone) {
        code_ = code;
        why_ = std::move(why);
    }
    return false;
}

MclErrorCode MpegWriter::code() const {
    std::scoped_lock lock(errorMutex_);
    return code_;
}

std::string MpegWriter::why() const {
    std::scoped_lock lock(errorMutex_);
    return why_;
}

// Both streams must exist before the file is opened and the header written. If an earlier step
// fails, the allocated muxer is freed later by `abandon`.
bool MpegWriter::open(const Settings& settings) {
    quietenFfmpeg();
    path_ = settings.path;
    partPath_ = path_ + ".part";
    const DiscPreset& preset = *settings.preset;
    if (avformat_alloc_output_context2(&muxer_, nullptr, preset.muxer, nullptr) < 0 || !muxer_)
        return refuse(MclErrorEncoder, std::string("没有 ") + preset.name + " 的封装器");
    if (!openVideo(settings) || !openAudio(settings)) return false;

    const int status = avio_open(&muxer_->pb, partPath_.c_str(), AVIO_FLAG_WRITE);
    if (status < 0)
        return refuse(MclErrorCannotWrite,
                      "无法创建视频文件" + inQuotes(path_) + "：" + avErrorText(status));
    // `created_` is set only once the file exists, so `abandon` never deletes a file this writer
    // did not create.
    fileOpen_ = true;
    created_ = true;

    // Set before the header is written, where the muxer takes them up.
    muxer_->packet_size = unsigned(preset.packetSize);
    muxer_->max_delay = kMaxMuxDelayMicroseconds;
    AVDictionary* options = nullptr;
    // A preset value of 0 sets no option, which leaves the muxer's own default.
    if (preset.muxRate) av_dict_set_int(&options, "muxrate", preset.muxRate, 0);
    if (preset.preloadMicroseconds)
        av_dict_set_int(&options, "preload", preset.preloadMicroseconds, 0);
    const int header = avformat_write_header(muxer_, &options);
    av_dict_free(&options);
    if (header < 0) return refuse(MclErrorEncoder, "无法开始写视频：" + avErrorText(header));
    // The header can report success while the output has recorded an I/O error, so that error is
    // checked on its own.
    if (muxer_->pb->error)
        return refuse(MclErrorCannotWrite,
                      "无法写入视频文件" + inQuotes(path_) + "：" + avErrorText(muxer_->pb->error));
    // Created last: until `open` has fully succeeded, `encoding_` is null and every hand-over
    // answers false.
    encoding_ = std::make_unique<WorkQueue>(kPicturesWaiting);
    return true;
}

// Any earlier context in `codec` is replaced. `configure` fills the context and its option
// dictionary before `avcodec_open2` reads both.
AVStream* MpegWriter::addStream(CodecPtr& codec, AVCodecID id, const std::string& what,
                                const Configure& configure) {
    const AVCodec* encoder = avcodec_find_encoder(id);
    if (!encoder) {
        refuse(MclErrorEncoder, "没有" + what + "编码器");
        return nullptr;
    }
    codec.reset(avcodec_alloc_context3(encoder));
    AVDictionary* options = nullptr;
    configure(codec.get(), encoder, &options);
    const int status = avcodec_open2(codec.get(), encoder, &options);
    av_dict_free(&options);
    if (status < 0) {
        refuse(MclErrorEncoder, what + "编码器不接受这些设置（" + avErrorText(status) + "）");
        return nullptr;
    }
    AVStream* stream = avformat_new_stream(muxer_, nullptr);
    if (stream) copyEncoderFacts(codec.get(), stream);
    return stream;
}

// The time base is the inverse of the frame rate (25/1 gives 1/25), so a picture's index is its
// time stamp.
bool MpegWriter::openVideo(const Settings& settings) {
    const DiscPreset& preset = *settings.preset;
    videoStream_ = addStream(video_, preset.video, std::string(preset.name) + " 视频",
                             [&](AVCodecContext* c, const AVCodec*, AVDictionary** options) {
                                 c->width = settings.size.width();
                                 c->height = settings.size.height();
                                 c->pix_fmt = AV_PIX_FMT_YUV420P;
                                 c->framerate = settings.frameRate;
                                 c->time_base = av_inv_q(settings.frameRate);
                                 c->sample_aspect_ratio = fourByThreePixels(settings.size);
                                 c->gop_size = preset.gopSize;
                                 c->bit_rate = preset.videoBitRate;
                                 c->rc_max_rate = preset.videoMaxRate;
                                 c->rc_min_rate = preset.videoMinRate;
                                 c->rc_buffer_size = preset.videoBufferBits;
                                 c->thread_count = 0;  // one slice thread per core
                                 if (preset.scanOffsets)
                                     av_dict_set(options, "scan_offset", "1", 0);
                             });
    if (!videoStream_) return false;
    // Set after `copyEncoderFacts`, which does not fill these two stream fields.
    videoStream_->avg_frame_rate = settings.frameRate;
    videoStream_->sample_aspect_ratio = video_->sample_aspect_ratio;

    return true;
}

// The encoder's first listed sample format is used, or S16 when it lists none. The time base of
// 1/sampleRate lets audio time stamps count samples.
bool MpegWriter::openAudio(const Settings& settings) {
    const DiscPreset& preset = *settings.preset;
    audioStream_ = addStream(audio_, preset.audio, std::string(preset.name) + " 音频",
                             [&](AVCodecContext* c, const AVCodec* encoder, AVDictionary**) {
                                 c->sample_rate = preset.sampleRate;
                                 c->sample_fmt = encoder->sample_fmts ? encoder->sample_fmts[0]
                                                                      : AV_SAMPLE_FMT_S16;
                                 av_channel_layout_default(&c->ch_layout, 2);
                                 c->bit_rate = preset.audioBitRate;
                                 c->time_base = AVRational{1, preset.sampleRate};
                             });
    return audioStream_ != nullptr;
}

// A frame is writable once the encoder holds no reference to its buffer. The pool grows only when
// every frame is still held. A buffer that cannot be allocated gives null, and that frame is not
// kept.
AVFrame* MpegWriter::writableFrame() {
    for (const auto& frame : yuvFrames_)
        if (av_frame_is_writable(frame.get())) return frame.get();
    FramePtr frame = newFrame();
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = video_->width;
    frame->height = video_->height;
    if (av_frame_get_buffer(frame.get(), 0) < 0) return nullptr;
    yuvFrames_.push_back(std::move(frame));
    return yuvFrames_.back().get();
}

// `current_` stays the previous converted frame even while the encoder may still hold it; a
// repeated picture is sent as that same frame.
bool MpegWriter::convert(const QImage& picture) {
    // A picture the frame callback left untouched (a still photo shown for
    // many frames) is converted once.
    if (picture.cacheKey() == convertedKey_ && current_) return true;
    AVFrame* next = writableFrame();
    if (!next) return refuse(MclErrorEncoder, "内存不足，无法处理视频画面");
    const YuvPlanes planes{next->data[0],     next->linesize[0], next->data[1],
                           next->linesize[1], next->data[2],     next->linesize[2]};
    // The incremental path needs a previous conversion with equal size and stride. It starts from
    // the previous frame's data, either because `next` is that frame or because the copy into
    // `next` succeeded; if the copy fails, the whole picture is converted.
    const int stride = int(picture.bytesPerLine());
    // A frame that differs from the last one only in places (the lyrics on a
    // still photo) starts from the last one's conversion.
    const bool changesOnly = current_ && converted_.size() == picture.size() &&
                             converted_.bytesPerLine() == picture.bytesPerLine() &&
                             (next == current_ || av_frame_copy(next, current_) >= 0);
    if (changesOnly)
        rgb32ToYuv420Changes(picture.constBits(), converted_.constBits(), stride, picture.width(),
                             picture.height(), planes);
    else rgb32ToYuv420(picture.constBits(), stride, picture.width(), picture.height(), planes);
    current_ = next;
    // Keeping the QImage lets the next call compare pixels against it.
    converted_ = picture;
    convertedKey_ = picture.cacheKey();
    return true;
}

// Runs on the encoding thread; the index becomes the time stamp in the 1/frameRate time base.
bool MpegWriter::encodePicture(const QImage& picture, int64_t index) {
    if (!convert(picture)) return false;
    current_->pts = index;
    return encode(video_.get(), videoStream_, current_);
}

// The picture is captured by value, so the caller's QImage may change afterwards without affecting
// the queued task.
bool MpegWriter::writePicture(const QImage& picture, int64_t index) {
    if (!encoding_) return false;
    return encoding_->post([this, picture, index] { return encodePicture(picture, index); });
}

// Time stamps are given here, on the caller's thread, in hand-over order; with 1152-sample frames
// they run 0, 1152, 2304. The shared clone keeps the samples alive until the task has encoded
// them.
bool MpegWriter::writeAudio(const AVFrame* samples) {
    if (!encoding_) return false;
    std::shared_ptr<AVFrame> shared(av_frame_clone(samples), FrameFreer());
    if (!shared) return refuse(MclErrorEncoder, "内存不足，无法处理声音");
    shared->pts = audioPts_;
    audioPts_ += shared->nb_samples;
    return encoding_->post(
        [this, shared] { return encode(audio_.get(), audioStream_, shared.get()); });
}

// After the drain the queue is destroyed, so any later hand-over answers false.
bool MpegWriter::stopEncoding() {
    if (!encoding_) return false;
    const bool ok = encoding_->drain();
    encoding_.reset();
    return ok;
}

// A null frame flushes the encoder. EOF from the send is accepted, so a second flush is harmless.
bool MpegWriter::encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
    int status = avcodec_send_frame(codec, frame);
    if (status < 0 && status != AVERROR_EOF)
        return refuse(MclErrorEncoder, std::string(avcodec_get_name(codec->codec_id)) +
                                           " 编码失败：" + avErrorText(status));
    while ((status = avcodec_receive_packet(codec, packet_.get())) >= 0) {
        // The muxer may change the stream time base while writing the header, so each packet is
        // rescaled from the codec's time base.
        av_packet_rescale_ts(packet_.get(), codec->time_base, stream->time_base);
        packet_->stream_index = stream->index;
        status = av_interleaved_write_frame(muxer_, packet_.get());
        if (status < 0 || muxer_->pb->error)
            return refuse(MclErrorCannotWrite,
                          "无法写入视频文件" + inQuotes(path_) + "：" +
                              avErrorText(muxer_->pb->error ? muxer_->pb->error : status));
    }
    // The loop ends normally with EAGAIN (the encoder needs more input) or with EOF (it is fully
    // flushed); any other code is a failure.
    if (status != AVERROR(EAGAIN) && status != AVERROR_EOF)
        return refuse(MclErrorEncoder, std::string(avcodec_get_name(codec->codec_id)) +
                                           " 编码失败：" + avErrorText(status));
    return true;
}

// `fileOpen_` is cleared first, so `abandon` never closes the file a second time, even when this
// close fails.
bool MpegWriter::closeFile() {
    if (!fileOpen_) return true;
    fileOpen_ = false;
    const int status = avio_closep(&muxer_->pb);
    return status >= 0 || refuse(MclErrorCannotWrite,
                                 "无法写入视频文件" + inQuotes(path_) + "：" + avErrorText(status));
}

// The queue stops before the flushes, so no task touches the encoders at the same time. Video is
// flushed, then audio, then the trailer is written.
bool MpegWriter::finish() {
    bool ok = stopEncoding() && encode(video_.get(), videoStream_, nullptr) &&
              encode(audio_.get(), audioStream_, nullptr);
    if (ok) {
        const int status = av_write_trailer(muxer_);
        if (status < 0 || muxer_->pb->error)
            ok = refuse(MclErrorCannotWrite,
                        "无法完成视频文件" + inQuotes(path_) + "：" +
                            avErrorText(muxer_->pb->error ? muxer_->pb->error : status));
    }
    // `closeFile` comes first in the expression, so the file is closed even after a failure.
    ok = closeFile() && ok;
    // The file is renamed only when every step succeeded, so the final name never holds a partial
    // stream.
    if (ok) {
        std::error_code error;
        std::filesystem::rename(pathFromUtf8(partPath_), pathFromUtf8(path_), error);
        if (error)
            ok = refuse(MclErrorCannotWrite, "无法把视频保存为" + inQuotes(path_) + "：" +
                                                 systemErrorText(error.value()));
    }
    if (!ok) {
        abandon();
        return false;
    }
    // `done_` is set and `created_` left as is, so the destructor leaves the renamed file alone.
    avformat_free_context(muxer_);
    muxer_ = nullptr;
    done_ = true;
    return true;
}

void MpegWriter::abandon() {
    // The queue goes first, so its thread stops before the muxer and encoders it uses are freed.
    encoding_.reset();
    if (muxer_) {
        if (fileOpen_) avio_closep(&muxer_->pb);
        fileOpen_ = false;
        avformat_free_context(muxer_);
        muxer_ = nullptr;
    }
    if (created_) {
        std::error_code ignored;
        // Removal errors are ignored; the run has already failed.
        std::filesystem::remove(pathFromUtf8(partPath_), ignored);
        created_ = false;
    }
    done_ = true;
}

}  // namespace mtv::media
