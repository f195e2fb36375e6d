#pragma once
// Reading a photo straight at the size it will be shown at. JPEG photos are
// decoded at a reduced scale (the decoder's own 1/2, 1/4, 1/8 steps) and then
// resampled, so a 100-megapixel photo costs little more than its fitted size;
// other formats go through the media layer's reader.
#include "media/mcl.h"

#include <QSize>
#include <string>

namespace mtv {

enum class FitScaling {
    GrowOrShrink,  // the picture always takes its fitted size
    ShrinkOnly,    // a picture that fits the box already keeps its own size
};

// Reads the picture at `path` (upright, as photo viewers show it) into `img`
// at its fitted size in `box`. False when the file cannot be read; `img` is
// then empty.
bool readFittedPhoto(const std::string& path, QSize box, FitScaling scaling, MclImage& img);

}  // namespace mtv
