/*
 * Allocates frames and packets for the owning handles, turns FFmpeg error codes into messages, and
 * lowers FFmpeg's log level once per process.
 */
#include "media/av_support.h"

#include "base/error.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

#include <mutex>

namespace mtv::media {

FramePtr newFrame() { return FramePtr(av_frame_alloc()); }
PacketPtr newPacket() { return PacketPtr(av_packet_alloc()); }

std::string avErrorText(int code) {
    switch (code) {
    case AVERROR_INVALIDDATA:
        return "数据无效或已损坏";
    case AVERROR_EOF:
        return "文件意外结束";
    case AVERROR_DECODER_NOT_FOUND:
        return "没有相应的解码器";
    case AVERROR_ENCODER_NOT_FOUND:
        return "没有相应的编码器";
    case AVERROR_DEMUXER_NOT_FOUND:
        return "不是可以识别的文件格式";
    case AVERROR_STREAM_NOT_FOUND:
        return "文件中没有可用的数据流";
    case AVERROR_PATCHWELCOME:
    case AVERROR(ENOSYS):
        return "这种格式的这项功能还不受支持";
    }
    // Other small negative codes are system errno values wrapped by AVERROR, so they are unwrapped
    // and given the system's text.
    if (code < 0 && code > -4096) return systemErrorText(AVUNERROR(code));
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    // Any remaining code gets FFmpeg's own text inside a general message.
    av_strerror(code, text, sizeof text);
    return "媒体库错误（" + std::string(text) + "）";
}

void quietenFfmpeg() {
    // call_once makes repeated or concurrent calls set the level only once.
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_ERROR); });
}

}  // namespace mtv::media
