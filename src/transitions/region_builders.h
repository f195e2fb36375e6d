#pragma once
// The shared region builders of the region-reveal effects: bars, uneven
// shreds, speckles, pies and turned polygons, and the clip reveal itself.
#include "transitions/effect_args.h"
#include "transitions/scan_region.h"

#include <QPoint>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

namespace mtv {

using Points = std::vector<QPoint>;

// Bars(XR, YR; hk, vk): bars of thickness Min(W, H) div 50 + 1 drawn in by
// kind hk (horizontal bars) and vk (vertical bars); kind 0 draws none. None
// when neither kind adds a rectangle.
std::optional<ScanRegion> BuildBarRegion(int W, int H, int XR, int YR, int hk, int vk);

// Shred(XR, YR; hk, vk): strips of thickness Min(W, H) div 200 + 1 with a
// ragged front drawn from the application's random generator.
std::optional<ScanRegion> BuildShredRegion(int W, int H, int XR, int YR, int hk, int vk);

// Speckle(XR, YR; hk, vk): a solid front with loose squares ahead of it, drawn
// from the application's random generator.
std::optional<ScanRegion> BuildSpeckleRegion(int W, int H, int XR, int YR, int hk, int vk);

// The points of Pie(cx, cy, r, a0, a1, n): the centre, then n points on the
// circle from a0 towards a1 (radians, y downwards: increasing turns clockwise).
Points PiePoints(int cx, int cy, int r, double a0, double a1, int n);
ScanRegion BuildPieRegion(int W, int H, int cx, int cy, int r, double a0, double a1, int n);

// Turns the points by theta about (px, py), rounding to whole pixels.
void RotatePoints(std::span<QPoint> points, int px, int py, double theta);

// Regions of the effect's frame.
ScanRegion wholeFrame(const EffectArgs& a);
ScanRegion polygonUnion(const EffectArgs& a, std::initializer_list<Points> polygons);
ScanRegion roundRectRegion(const EffectArgs& a, int left, int top, int right, int bottom, int ew,
                           int eh);

// The clip reveal: the incoming picture appears in place inside the region;
// nothing is drawn for none.
void reveal(const EffectArgs& a, const ScanRegion& region);
void reveal(const EffectArgs& a, const std::optional<ScanRegion>& region);

}  // namespace mtv
