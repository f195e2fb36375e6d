#pragma once
// A region made of many rectangles: they are collected first and united in one
// step, which is what makes the shred, bar, speckle and grid effects cheap.
#include "transitions/scan_region.h"

#include <QRect>
#include <optional>
#include <vector>

namespace mtv {

class TComplexRegion {
public:
    static constexpr size_t GrowBy = 500;

    // The frame the region is meant for; shapes are clipped to it.
    TComplexRegion(int frameWidth, int frameHeight);

    void Reset();
    // Appends one rectangle as given, empty or inverted ones included (they
    // cover no pixel), and widens the bounding box.
    void AddRect(int left, int top, int right, int bottom);
    // The union of every rectangle added; none when no rectangle was added.
    std::optional<ScanRegion> CreateRegion() const;

    size_t count() const { return rects_.size(); }
    size_t capacity() const { return rects_.capacity(); }
    // The running bounding box (left, top, right, bottom) of what was added.
    const QRect& bounds() const { return bounds_; }

private:
    struct Edges {
        int left, top, right, bottom;
    };
    int frameWidth_, frameHeight_;
    std::vector<Edges> rects_;
    QRect bounds_;
};

}  // namespace mtv
