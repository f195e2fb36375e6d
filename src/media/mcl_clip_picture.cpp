// The first picture of a video clip, for the title card's background.
#include "media/clip_reader.h"
#include "media/mcl.h"
#include "media/mcl_error.h"

namespace mtv {

bool MclSimpleReadFirstImage(const std::string& clipPath, MclImage& img) {
    media::ClipReader clip;
    if (!clip.open(clipPath))
        return media::fail(clip.code(),
                           "无法读取视频" + media::inQuotes(clipPath) + "：" + clip.why());
    img.pixels = clip.picture();
    return true;
}

}  // namespace mtv
