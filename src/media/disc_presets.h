#pragma once
// The three disc formats the converter writes, with the settings the disc
// standards ask for (the values of ffmpeg's -target pal-vcd, pal-svcd and
// pal-dvd).
#include <cstdint>
extern "C" {
#include <libavcodec/codec_id.h>
}

namespace mtv::media {

struct DiscPreset {
    const char* name;   // for messages: "VCD", "SVCD", "DVD"
    const char* muxer;  // FFmpeg's muxer: "vcd", "svcd", "dvd"
    AVCodecID video;
    int width, height;
    int64_t videoBitRate, videoMaxRate, videoMinRate;
    int videoBufferBits;
    int gopSize;
    bool scanOffsets;  // SVCD players need the scan-offset user data
    AVCodecID audio;
    int64_t audioBitRate;
    int sampleRate;
    int packetSize;           // bytes of one pack
    int64_t muxRate;          // bits per second; 0 leaves it to the muxer
    int preloadMicroseconds;  // first decode delay; 0 leaves it to the muxer
};

// 0 VCD, 1 SVCD, 2 DVD; null for any other number.
const DiscPreset* discPreset(int index);

}  // namespace mtv::media
