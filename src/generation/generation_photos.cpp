/*
 * Turns a photo position into a loaded frame: borderFor resolves the photo's border index text
 * through the border list, and load checks the position and the file before drawing the photo with
 * that border into the image.
 */
#include "generation/generation_photos.h"

#include "base/gb18030.h"

#include <filesystem>
#include <system_error>

namespace mtv {

std::string GenerationPhotos::borderFor(int32_t k) const {
    const std::string index =
        k >= 0 && size_t(k) < BorderIndexes.size() ? BorderIndexes[size_t(k)] : std::string();
    return Borders.pathForIndexText(index);
}

bool GenerationPhotos::load(int32_t k, int width, int height, MclImage& image) const {
    if (k < 0 || k >= count()) return false;
    const std::string& photo = PreparedPaths[size_t(k)];
    std::error_code ec;
    // The error_code form makes a failing query count as a missing file rather than throw.
    if (!std::filesystem::is_regular_file(pathFromUtf8(photo), ec)) return false;
    LoadFrameImage(Mode, photo, borderFor(k), width, height, image, Background, Borders.Paths);
    return true;
}

}  // namespace mtv
