#pragma once
// RGB32 pictures to the encoders' YUV 4:2:0 (BT.601, studio range), written
// to be vectorised by the compiler: a frame the frame callback drew on is
// converted every frame, and FFmpeg's own converter takes its slow scalar
// path for this input.
#include <cstdint>

namespace mtv::media {

struct YuvPlanes {
    uint8_t* y;
    int yStride;
    uint8_t* u;
    int uStride;
    uint8_t* v;
    int vStride;
};

// `rgb` holds `height` rows of `width` pixels 0xAARRGGBB, `rgbStride` bytes
// apart. Chroma is the average of each 2 x 2 block; an odd last row or column
// stands alone.
void rgb32ToYuv420(const uint8_t* rgb, int rgbStride, int width, int height, const YuvPlanes& out);

// As rgb32ToYuv420 for a picture whose previous version `previous` (the same
// size and stride) is already converted in `out`: only the pairs of rows that
// differ from it are converted again (a frame that changed only where the
// lyrics are drawn costs a comparison, not a conversion).
void rgb32ToYuv420Changes(const uint8_t* rgb, const uint8_t* previous, int rgbStride, int width,
                          int height, const YuvPlanes& out);

}  // namespace mtv::media
