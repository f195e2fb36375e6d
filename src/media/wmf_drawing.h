#pragma once
// Windows metafiles drawn through libwmf, in the calling process. libwmf can
// crash or loop forever on a forged file, so only the helper program
// `mtvmaker-wmf` calls this for the program; see wmf_picture.h.
#include <QSize>
#include <string>

namespace mtv::media {

enum class WmfFailure {
    None = 0,
    NoDrawingLibrary,  // libwmf would not start
    NotAMetafile,
    DamagedRecords,
    NothingDrawn,
    UnreadableBitmap,
    DrawingFailed,
    OutOfMemory,
};

// How the helper program exits on a failure: this base plus the failure.
constexpr int kWmfFailureStatusBase = 10;

// What the user reads for the failure, after "无法读取图片…：".
std::string wmfFailureText(WmfFailure failure);

struct WmfDrawing {
    std::string png;  // the picture as PNG bytes when `failure` is None
    WmfFailure failure = WmfFailure::None;
};

// The raster a metafile is drawn on: the box small ones are enlarged to fill
// (a vector picture stays sharp that way; the largest video frame) and the
// box large ones are reduced to fit.
struct WmfRaster {
    QSize fill{720, 576};
    QSize max{4096, 4096};
};

// Draws the metafile at 96 dpi on the raster; a metafile of many records is
// drawn smaller still (never below the fill box) so that its drawing stays
// near a second.
WmfDrawing drawWmfAsPng(const std::string& bytes, const WmfRaster& raster = {});

}  // namespace mtv::media
