/*
 * Collects rectangles together with a running bounding box, and unites them only when a region is
 * asked for, through a RegionBuilder sized to the frame.
 */
#include "transitions/complex_region.h"

#include <algorithm>

namespace mtv {

TComplexRegion::TComplexRegion(int frameWidth, int frameHeight)
    : frameWidth_(frameWidth), frameHeight_(frameHeight) {}

void TComplexRegion::Reset() {
    rects_.clear();
    bounds_ = QRect();
}

void TComplexRegion::AddRect(int left, int top, int right, int bottom) {
    // Capacity grows by GrowBy rectangles at a time (0, 500, 1000, and so on) instead of by the
    // vector's own growth.
    if (rects_.size() == rects_.capacity()) rects_.reserve(rects_.capacity() + GrowBy);
    rects_.push_back({left, top, right, bottom});
    // The first rectangle sets the box outright, so the empty QRect left by Reset never enters the
    // min/max.
    if (rects_.size() == 1) {
        bounds_.setCoords(left, top, right, bottom);
    } else {
        bounds_.setCoords(std::min(bounds_.left(), left), std::min(bounds_.top(), top),
                          std::max(bounds_.right(), right), std::max(bounds_.bottom(), bottom));
    }
}

std::optional<ScanRegion> TComplexRegion::CreateRegion() const {
    if (rects_.empty()) return std::nullopt;
    // The rectangles are fed in the order they were added, and the builder gets the frame size the
    // region is meant for.
    RegionBuilder builder(frameWidth_, frameHeight_);
    for (const Edges& r : rects_) builder.addRect(r.left, r.top, r.right, r.bottom);
    return builder.build();
}

}  // namespace mtv
