/*
 * Builds the regions through which the reveal effects copy the incoming picture. The bar, shred
 * and speckle builders add rectangles to a TComplexRegion and return whatever its CreateRegion
 * gives. Shreds and speckles draw from the shared appRandom() generator, so repeated calls give
 * different ragged edges. Pies, polygon unions and rounded rectangles go through a RegionBuilder
 * instead. reveal hands the finished region to ScanRegion::copyThrough, which copies a.I onto a.D.
 */
#include "transitions/region_builders.h"

#include "base/app_random.h"
#include "base/numbers.h"
#include "transitions/complex_region.h"

#include <algorithm>
#include <cmath>

namespace mtv {

std::optional<ScanRegion> BuildBarRegion(int W, int H, int XR, int YR, int hk, int vk) {
    // Bars are t rows thick. For 640 x 480, t = 480 / 50 + 1 = 10.
    const int t = std::min(W, H) / 50 + 1;
    TComplexRegion region(W, H);
    if (hk != 0) {
        // The first half draws the bars starting at 0, 2t, 4t ...; the second
        // half the others (starting at t, 3t ...) and fills the first set.
        for (int f = XR > W ? t : 0; f < H + t; f += 2 * t) {
            // Kinds 1, 3 and 5 grow in from the right edge, and 2 and 4 from the left. Kind 3 also
            // fills the bars between from the left in the same pass. Example: W = 640 and XR = 400
            // give kind 1 columns 240-640 in rows 0-10, 20-30 and so on.
            if (XR <= W) {
                if (hk == 1 || hk == 5 || hk == 3) region.AddRect(W - XR, f, W, f + t);
                if (hk == 2 || hk == 4) region.AddRect(0, f, XR, f + t);
                if (hk == 3) region.AddRect(0, f + t, XR, f + 2 * t);
            } else {
                // Past W the front is at 2W - XR. For W = 640 and XR = 800, kind 1 fills columns
                // 480-640 of rows 10-20, 30-40 and so on, and reaches full width at XR = 2W. Kinds
                // 4 and 5 swap sides here, so their second set comes from the opposite edge.
                if (hk == 1 || hk == 4) region.AddRect(2 * W - XR, f, W, f + t);
                if (hk == 2 || hk == 5) region.AddRect(0, f, XR - W, f + t);
                region.AddRect(0, f - t, W, f);
            }
        }
    }
    if (vk != 0) {
        // These are the horizontal rules with rows and columns swapped: kind 1 rises from the
        // bottom and kind 2 falls from the top.
        for (int g = YR > H ? t : 0; g < W + t; g += 2 * t) {
            if (YR <= H) {
                if (vk == 1 || vk == 5 || vk == 3) region.AddRect(g, H - YR, g + t, H);
                if (vk == 2 || vk == 4) region.AddRect(g, 0, g + t, YR);
                if (vk == 3) region.AddRect(g + t, 0, g + 2 * t, YR);
            } else {
                if (vk == 1 || vk == 4) region.AddRect(g, 2 * H - YR, g + t, H);
                if (vk == 2 || vk == 5) region.AddRect(g, 0, g + t, YR - H);
                region.AddRect(g - t, 0, g, H);
            }
        }
    }
    return region.CreateRegion();
}

std::optional<ScanRegion> BuildShredRegion(int W, int H, int XR, int YR, int hk, int vk) {
    // Strips are t thick: 480 / 200 + 1 = 3 for a 480-row frame.
    const int t = std::min(W, H) / 200 + 1;
    const int cx = W / 2, cy = H / 2;
    AppRandom& random = appRandom();
    TComplexRegion region(W, H);
    if (hk != 0) {
        // Each strip's front is XR - s + random.below(2 * s). s is W / 10 while XR is below W, and
        // zero from then on.
        const int s = XR < W ? W / 10 : 0;
        for (int y = 0; y < H; y += t) {
            const int r = XR - s + random.below(2 * s);
            const int half = r / 2;
            // Each strip is t + H % t rows tall, so it overlaps the next strip by the remainder.
            // For H = 481 and t = 3, the strips are 4 rows tall.
            const int bottom = y + t + H % t;
            if (hk == 1) region.AddRect(W - r, y, W, bottom);
            if (hk == 2) region.AddRect(0, y, r, bottom);
            // Kind 3 opens a strip r wide about the centre column. Kind 4 closes in from both
            // edges, r / 2 from each.
            if (hk == 3) region.AddRect(cx - half, y, cx + half, bottom);
            if (hk == 4) region.AddRect(W - half, y, W, bottom), region.AddRect(0, y, half, bottom);
        }
    }
    if (vk != 0) {
        // These follow the horizontal kinds with roles swapped: kind 1 rises from the bottom and
        // kind 2 falls from the top.
        const int s = YR < H ? H / 10 : 0;
        for (int x = 0; x < W; x += t) {
            const int r = YR - s + random.below(2 * s);
            const int half = r / 2;
            const int right = x + t + W % t;
            if (vk == 1) region.AddRect(x, H - r, right, H);
            if (vk == 2) region.AddRect(x, 0, right, r);
            if (vk == 3) region.AddRect(x, cy - half, right, cy + half);
            if (vk == 4) region.AddRect(x, H - half, right, H), region.AddRect(x, 0, right, half);
        }
    }
    return region.CreateRegion();
}

namespace {

// One direction of the speckles: `length` and `front` along the direction of
// travel, `breadth` across it. add(along0, along1, across0, across1) adds a
// rectangle in the direction's own coordinates.
template <typename Add>
void speckleLines(int length, int breadth, int front, bool fromFarEnd, Add add) {
    AppRandom& random = appRandom();
    // Loose squares lie within a tenth of the length ahead of the front, and none are drawn once
    // the front reaches the end. For length 640 this gives z = 64, squares q = 3 wide, k = 21
    // positions and l = 16.
    const int z = front < length ? length / 10 : 0;
    const int q = std::max(z / 20, 2);
    const int k = z / q;
    const int l = (3 * z) / (4 * q);
    // Lines step by q / 2 but are q wide, so neighbouring lines overlap by half.
    for (int across = 0; across < breadth; across += q / 2) {
        if (fromFarEnd) add(length - front, length, across, across + q);
        else add(0, front, across, across + q);
        for (int i = k; i >= 1; --i) {
            const int n = random.below(i);
            // Square i lies i - 1 to i squares ahead of the front. A draw of 0 or 1 keeps it
            // within the nearest l positions, but only 0 keeps it beyond them.
            if (!(i <= l ? n <= 1 : n == 0)) continue;
            if (fromFarEnd) {
                const int a0 = length - front - i * q;
                add(a0, a0 + q, across, across + q);
            } else {
                add(front + (i - 1) * q, front + i * q, across, across + q);
            }
        }
    }
}

}  // namespace

// Kind 1 starts from the far end (right or bottom); any other non-zero kind starts from 0. The
// vertical call passes rows as the direction's along axis, and its lambda swaps them back.
std::optional<ScanRegion> BuildSpeckleRegion(int W, int H, int XR, int YR, int hk, int vk) {
    TComplexRegion region(W, H);
    if (hk != 0)
        speckleLines(W, H, XR, hk == 1,
                     [&](int x0, int x1, int y0, int y1) { region.AddRect(x0, y0, x1, y1); });
    if (vk != 0)
        speckleLines(H, W, YR, vk == 1,
                     [&](int y0, int y1, int x0, int x1) { region.AddRect(x0, y0, x1, y1); });
    return region.CreateRegion();
}

Points PiePoints(int cx, int cy, int r, double a0, double a1, int n) {
    Points points{{cx, cy}};
    for (int k = 0; k < n; ++k) {
        // Each step is (a1 - a0) / n, so the last point stops one step short of a1. For a0 = 0, a1
        // = pi and n = 4 the angles are 0, pi/4, pi/2 and 3pi/4, and the edge back to the centre
        // closes the pie.
        const double angle = a0 + k * (a1 - a0) / n;
        points.emplace_back(cx + int(roundHalfEven(r * std::cos(angle))),
                            cy + int(roundHalfEven(r * std::sin(angle))));
    }
    return points;
}

ScanRegion BuildPieRegion(int W, int H, int cx, int cy, int r, double a0, double a1, int n) {
    RegionBuilder builder(W, H);
    builder.addPolygon(PiePoints(cx, cy, r, a0, a1, n));
    return builder.build();
}

void RotatePoints(std::span<QPoint> points, int px, int py, double theta) {
    // With y pointing down, a positive theta turns clockwise on screen. At theta = pi / 2, (px +
    // 10, py) goes to (px, py + 10).
    const double c = std::cos(theta), s = std::sin(theta);
    for (QPoint& p : points) {
        const double dx = p.x() - px, dy = p.y() - py;
        p = QPoint(px + int(roundHalfEven(c * dx - s * dy)),
                   py + int(roundHalfEven(s * dx + c * dy)));
    }
}

ScanRegion wholeFrame(const EffectArgs& a) { return ScanRegion::whole(a.W, a.H); }

ScanRegion polygonUnion(const EffectArgs& a, std::initializer_list<Points> polygons) {
    RegionBuilder builder(a.W, a.H);
    // Each polygon is filled by its own winding, so overlapping polygons give their union;
    // opposite windings never cancel.
    for (const Points& polygon : polygons) builder.addPolygon(polygon);
    return builder.build();
}

ScanRegion roundRectRegion(const EffectArgs& a, int left, int top, int right, int bottom, int ew,
                           int eh) {
    RegionBuilder builder(a.W, a.H);
    builder.addRoundRect(left, top, right, bottom, ew, eh);
    return builder.build();
}

// copyThrough skips rows and columns beyond the smaller of a.D and a.I.
void reveal(const EffectArgs& a, const ScanRegion& region) { region.copyThrough(a.D, a.I); }

void reveal(const EffectArgs& a, const std::optional<ScanRegion>& region) {
    if (region) reveal(a, *region);
}

}  // namespace mtv
