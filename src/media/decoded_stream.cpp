/*
 * Opens one stream of a media file with FFmpeg and hands out its decoded frames. open() sets up
 * the demuxer, picks the best stream of the asked type, discards the other streams and opens a
 * decoder for it. next() then pulls frames, calling feed() to push packets whenever the decoder
 * asks for more, and drains the decoder once the file ends. A streak of 200 damaged packets or
 * frames ends decoding. refuse() records a code and a reason, and failed() reports true whenever a
 * reason is recorded.
 */
#include "media/decoded_stream.h"

#include <cerrno>

namespace mtv::media {
namespace {

// So many damaged packets in a row without a single frame means the stream
// is not decodable at all.
constexpr int kMaxDamagedInARow = 200;

// Every type other than audio is named as picture.
const char* kindName(AVMediaType type) { return type == AVMEDIA_TYPE_AUDIO ? "声音" : "图像"; }

}  // namespace

// Always returns false, so a caller can write `return refuse(...)`.
bool DecodedStream::refuse(MclErrorCode code, std::string why) {
    code_ = code;
    why_ = std::move(why);
    return false;
}

bool DecodedStream::open(const std::string& path, AVMediaType type) {
    quietenFfmpeg();
    AVFormatContext* raw = nullptr;
    int status = avformat_open_input(&raw, path.c_str(), nullptr, nullptr);
    if (status < 0) {
        // A missing file and a denied permission share one code and differ only in the reason
        // given.
        if (status == AVERROR(ENOENT)) return refuse(MclErrorFileMissing, "文件不存在");
        if (status == AVERROR(EACCES)) return refuse(MclErrorFileMissing, "没有权限打开文件");
        return refuse(MclErrorUnreadable,
                      "不是可以解码的音频或视频文件（" + avErrorText(status) + "）");
    }
    // Ownership is taken only after success; on failure avformat_open_input has already freed the
    // context.
    format_.reset(raw);
    if ((status = avformat_find_stream_info(raw, nullptr)) < 0)
        return refuse(MclErrorUnreadable, "无法读取其中的数据流（" + avErrorText(status) + "）");
    const AVCodec* decoder = nullptr;
    const int index = av_find_best_stream(raw, type, -1, -1, &decoder, 0);
    // AVERROR_DECODER_NOT_FOUND means a stream of this type exists but cannot be decoded; every
    // other failure means the file has no such stream.
    if (index < 0 || !decoder)
        return refuse(MclErrorUnreadable,
                      index == AVERROR_DECODER_NOT_FOUND
                          ? std::string("不支持其中的") + kindName(type) + "格式"
                          : std::string("其中没有") + kindName(type));
    stream_ = raw->streams[index];
    for (unsigned i = 0; i < raw->nb_streams; ++i)
        if (int(i) != index) raw->streams[i]->discard = AVDISCARD_ALL;
    codec_.reset(avcodec_alloc_context3(decoder));
    if (!codec_ || avcodec_parameters_to_context(codec_.get(), stream_->codecpar) < 0)
        return refuse(MclErrorUnreadable, std::string("无法准备") + kindName(type) + "解码器");
    // The decoder then reads packet timestamps in the stream's own time base.
    codec_->pkt_timebase = stream_->time_base;
    // 0 lets FFmpeg choose the number of decoding threads; this is done only for video.
    if (type == AVMEDIA_TYPE_VIDEO) codec_->thread_count = 0;
    if ((status = avcodec_open2(codec_.get(), decoder, nullptr)) < 0)
        return refuse(MclErrorUnreadable, std::string("无法打开") + kindName(type) + "解码器（" +
                                              avErrorText(status) + "）");
    return true;
}

bool DecodedStream::feed() {
    while (true) {
        const int status = av_read_frame(format_.get(), packet_.get());
        if (status < 0) {
            // End of file, or a read error: either way the stream ends here,
            // and what the decoder still holds comes out.
            avcodec_send_packet(codec_.get(), nullptr);
            draining_ = true;
            return false;
        }
        if (packet_->stream_index != stream_->index) {
            av_packet_unref(packet_.get());
            continue;
        }
        const int sent = avcodec_send_packet(codec_.get(), packet_.get());
        av_packet_unref(packet_.get());
        // EAGAIN means the decoder is full and is not counted as damage; any other send error
        // counts toward the limit.
        if (sent < 0 && sent != AVERROR(EAGAIN)) ++damagedInARow_;
        return true;
    }
}

bool DecodedStream::next(AVFrame* frame) {
    // Once finished, every later call returns false without touching the decoder.
    if (!codec_ || finished_) return false;
    while (true) {
        const int status = avcodec_receive_frame(codec_.get(), frame);
        if (status >= 0) {
            ++framesDecoded_;
            // One good frame resets the damage streak.
            damagedInARow_ = 0;
            return true;
        }
        if (status == AVERROR(EAGAIN) && !draining_) {
            feed();
            // At the limit the loop falls through to finish instead of feeding again.
            if (damagedInARow_ < kMaxDamagedInARow) continue;
        } else if (status != AVERROR_EOF && status != AVERROR(EAGAIN) &&
                   ++damagedInARow_ < kMaxDamagedInARow) {
            continue;  // a damaged frame: skip it
        }
        // Reached at AVERROR_EOF, at EAGAIN while draining, or at the damage limit. A plain end
        // records no error, so failed() stays false.
        finished_ = true;
        if (framesDecoded_ == 0)
            refuse(MclErrorUnreadable, std::string("无法解码其中的") +
                                           kindName(codec_->codec_type) + "（没有解出任何内容）");
        else if (damagedInARow_ >= kMaxDamagedInARow) refuse(MclErrorUnreadable, "数据已损坏");
        return false;
    }
}

double DecodedStream::statedSeconds() const {
    if (stream_ && stream_->duration != AV_NOPTS_VALUE && stream_->duration > 0)
        return double(stream_->duration) * av_q2d(stream_->time_base);
    if (format_ && format_->duration != AV_NOPTS_VALUE && format_->duration > 0)
        return double(format_->duration) / AV_TIME_BASE;
    return 0;
}

}  // namespace mtv::media
