#pragma once
// Windows metafiles rendered to a raster picture through libwmf.
#include <QImage>
#include <string>
#include <string_view>

namespace mtv::media {

// True when the bytes start like a metafile (placeable or plain header).
bool looksLikeWmf(std::string_view bytes);

// Renders the metafile at 96 dpi, enlarged to fill the 720 x 576 box when it
// is smaller (a vector picture stays sharp that way) and reduced to fit
// 4096 x 4096 when larger. A null image and `why` on failure.
QImage renderWmf(const std::string& bytes, std::string& why);

}  // namespace mtv::media
