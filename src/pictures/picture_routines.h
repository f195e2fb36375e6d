#pragma once
// The picture routines shared by pre-processing, the photo previews and the
// generator: fitting a photo into a frame, composing it with a border, and
// storing its pre-processed copy.
#include "base/colour.h"
#include "media/mcl.h"

#include <QImage>
#include <functional>
#include <string>
#include <vector>

namespace mtv {

// How the generator decorates the photos (the generation window's choice).
enum class BorderMode {
    None = 0,        // "不加边框"
    AsAssigned = 1,  // "按原设置的顺序": each photo's own border
    Random = 2,      // "自动随机的顺序": a random border per photo
};

// The box every photo is pre-processed into: the largest frame (DVD).
inline constexpr int PreprocessBoxWidth = 720;
inline constexpr int PreprocessBoxHeight = 576;

// Work the caller runs while a long operation goes on (the GUI lets its
// window messages run; the command line draws its progress).
using PendingWork = std::function<void()>;

// The photo at `path` fitted into W x H by the media layer's fit, the
// uncovered part in `background`. A file that cannot be read gives the plain background;
// the result is false then.
bool LoadFittedPicture(const std::string& path, QImage& bitmap, int width, int height,
                       ColourValue background);

// Writes the photo's pre-processed copy: the source fitted into 720 x 576
// (small photos are enlarged), as a best-quality JPEG that records the source
// (prepared_files.h). False when the source cannot be read or the copy cannot
// be written; the media layer's last error says why.
bool PreprocessPhoto(const std::string& source, const std::string& target,
                     const PendingWork& pending = {});

// The photo letterboxed into W x H (shrunk when larger than the frame, never
// enlarged) with the border picture, stretched to W x H, laid over it. The
// border's centre pixel names its see-through colour: every border pixel of
// exactly that colour lets the photo show. A border path whose file-name part
// is empty, or a border that cannot be read, leaves the photo alone.
QImage ComposeWithBorder(const std::string& photo, const std::string& border, int width, int height,
                         ColourValue background);

// Lays `overlay` over `bitmap` at (0, 0); overlay pixels of the colour at its
// centre (round(width / 2), round(height / 2), halves to even) stay see-through.
void drawWithCentreTransparency(QImage& bitmap, const QImage& overlay);

// Fills `image` with a photo of the video as a W x H frame, by border mode:
// none (the photo fitted, grown or shrunk), as assigned (`border`), or a
// border drawn at random from `borderPaths` (the application generator).
void LoadFrameImage(BorderMode mode, const std::string& photo, const std::string& border, int width,
                    int height, MclImage& image, ColourValue background,
                    const std::vector<std::string>& borderPaths);

}  // namespace mtv
