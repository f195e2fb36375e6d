#pragma once
// The photos of one video as the generation window hands them over: the
// pre-processed files in photo order, each photo's border position, the
// border library and the border mode.
#include "base/colour.h"
#include "media/mcl.h"
#include "pictures/border_list.h"
#include "pictures/picture_routines.h"

#include <string>
#include <vector>

namespace mtv {

struct GenerationPhotos {
    std::vector<std::string> PreparedPaths;
    // For each entry of PreparedPaths its photo's BorderIndex text (the
    // generation window's per-photo border list).
    std::vector<std::string> BorderIndexes;
    BorderList Borders;
    BorderMode Mode = BorderMode::AsAssigned;
    ColourValue Background = 0;

    int32_t count() const { return int32_t(PreparedPaths.size()); }
    // Photo k's border: the border list's path at the position its
    // BorderIndex names (empty or not a number: 0); empty outside the list.
    std::string borderFor(int32_t k) const;
    // Fills `image` with photo k as a W x H frame. False, with the image
    // untouched, when the photo's file is no longer there.
    bool load(int32_t k, int width, int height, MclImage& image) const;
};

}  // namespace mtv
