#include "media/disc_presets.h"

#include <iterator>

namespace mtv::media {
namespace {

// The VCD's first packs carry only padding and the other stream's first
// packet, so its data starts at SCR 36000 + 3 * 1200 (of 90 kHz).
constexpr int kVcdPreload = int((36000 + 3 * 1200) * 1000000LL / 90000);

constexpr DiscPreset kPresets[] = {
    {"VCD", "vcd", AV_CODEC_ID_MPEG1VIDEO, 352, 288, 1150000, 1150000, 1150000, 40 * 1024 * 8, 15,
     false, AV_CODEC_ID_MP2, 224000, 44100, 2324, 2352 * 75 * 8, kVcdPreload},
    {"SVCD", "svcd", AV_CODEC_ID_MPEG2VIDEO, 480, 576, 2040000, 2516000, 0, 224 * 1024 * 8, 15,
     true, AV_CODEC_ID_MP2, 224000, 44100, 2324, 0, 0},
    {"DVD", "dvd", AV_CODEC_ID_MPEG2VIDEO, 720, 576, 6000000, 9000000, 0, 224 * 1024 * 8, 15, false,
     AV_CODEC_ID_AC3, 448000, 48000, 2048, 10080000, 0},
};

}  // namespace

const DiscPreset* discPreset(int index) {
    if (index < 0 || index >= int(std::size(kPresets))) return nullptr;
    return &kPresets[index];
}

}  // namespace mtv::media
