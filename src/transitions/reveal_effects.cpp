// Clip reveals through growing rounded rectangles, bars, uneven shreds and
// speckles: the incoming picture appears in place inside the region.
#include "transitions/effect_families.h"
#include "transitions/effect_formula.h"
#include "transitions/region_builders.h"

namespace mtv {
namespace {

// The bar, shred and speckle rows differ only in their builder's arguments:
// XR = xScale * X, YR = yScale * Y and the two kinds.
using RegionBuild = std::optional<ScanRegion> (*)(int W, int H, int XR, int YR, int hk, int vk);
// Each instantiation is a plain EffectProc with its builder, scales and kinds fixed as template
// arguments.
template <RegionBuild build, int xScale, int yScale, int hk, int vk>
void built(const EffectArgs& a) {
    reveal(a, build(a.W, a.H, xScale * a.X, yScale * a.Y, hk, vk));
}
// Horizontal bar rows use xScale 2, so XR passes W and enters the builder's second half once X
// passes W / 2. Kind 3 draws both bar sets in its first half and is used with scale 1.
template <int xScale, int yScale, int hk, int vk>
constexpr EffectProc bars = built<BuildBarRegion, xScale, yScale, hk, vk>;
template <int hk, int vk>
constexpr EffectProc shred = built<BuildShredRegion, 1, 1, hk, vk>;
template <int hk, int vk>
constexpr EffectProc speckle = built<BuildSpeckleRegion, 1, 1, hk, vk>;

const NumberedEffect effects[] = {
    {54, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         // Keeps a box that shrinks from the whole frame towards the centre and reveals the rest,
         // a border growing inwards. W = 640 and X = 320 keep columns 160-480 and reveal 160
         // columns on each side.
         RegionBuilder kept(W, H);
         kept.addRect(X / 2, Y / 2, W - X / 2, H - Y / 2);
         reveal(a, wholeFrame(a).xored(kept.build()));
     }>},
    {58, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         // The corner ellipse is clamped to H + 1 rows, while its width stays 2W. The right edge
         // is therefore a half-ellipse, at 2X at mid-height and 2X - W at the top and bottom rows.
         // At X = W / 2 the front runs from near 0 at the top to W in the middle.
         reveal(a, roundRectRegion(a, -2 * W, 0, 2 * X, H + 1, 2 * W, 2 * W));
     }>},
    {59, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         // Mirror of 58: the left edge bulges out from W - 2X and moves left.
         reveal(a, roundRectRegion(a, W - 2 * X, 0, 3 * W, H + 1, 2 * W, 2 * W));
     }>},
    {60, bars<2, 0, 1, 0>},
    {61, bars<2, 0, 2, 0>},
    {62, bars<2, 0, 4, 0>},
    {63, bars<2, 0, 5, 0>},
    {64, bars<1, 0, 3, 0>},
    {65, shred<1, 0>},
    {66, shred<2, 0>},
    {67, shred<3, 0>},
    {68, shred<4, 0>},
    {69, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         // This is 58 with rows for columns, so the curved front moves down; 70 moves it up.
         reveal(a, roundRectRegion(a, 0, -2 * H, W + 1, 2 * Y, 2 * H, 2 * H));
     }>},
    {70, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         reveal(a, roundRectRegion(a, 0, H - 2 * Y, W + 1, 3 * H, 2 * H, 2 * H));
     }>},
    {71, bars<0, 2, 0, 1>},
    {72, bars<0, 2, 0, 2>},
    {73, bars<0, 2, 0, 4>},
    {74, bars<0, 2, 0, 5>},
    {75, bars<0, 1, 0, 3>},
    {76, shred<0, 1>},
    {77, shred<0, 2>},
    {78, shred<0, 3>},
    {79, shred<0, 4>},
    {80, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         // Corner reveals: a rounded box reaches in from well outside one corner, and its rounded
         // inner corner sits 3X / 2 and 3Y / 2 in from that corner.
         reveal(a, roundRectRegion(a, -W, -H, 3 * X / 2, 3 * Y / 2, 2 * W, 2 * H));
     }>},
    {81, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         reveal(a, roundRectRegion(a, W - 3 * X / 2, -H, 2 * W, 3 * Y / 2, 2 * W, 2 * H));
     }>},
    {82, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         reveal(a, roundRectRegion(a, -W, H - 3 * Y / 2, 3 * X / 2, 2 * H, 2 * W, 2 * H));
     }>},
    {83, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         reveal(a, roundRectRegion(a, W - 3 * X / 2, H - 3 * Y / 2, 2 * W, 2 * H, 2 * W, 2 * H));
     }>},
    {84, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         const int cx = a.cx(), cy = a.cy();
         // Corners 9X / 5 wide on a box 2X wide span nine tenths of it, so the box grows about
         // (a.cx(), a.cy()) as an almost-ellipse.
         reveal(a, roundRectRegion(a, cx - X, cy - Y, cx + X, cy + Y, 9 * X / 5, 9 * Y / 5));
     }>},
    {85, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         const int cx = a.cx(), cy = a.cy();
         // A box shrinks about (cx, cy) with the same nine-tenths corners, and the xor reveals
         // everything outside it. Its width is 4cx - 2X; once that is no longer positive,
         // addRoundRect adds nothing and the whole frame is revealed.
         const ScanRegion shrinking = roundRectRegion(a, X - cx, Y - cy, 3 * cx - X, 3 * cy - Y,
                                                      9 * (W - X) / 5, 9 * (H - Y) / 5);
         reveal(a, wholeFrame(a).xored(shrinking));
     }>},
    {86, bars<2, 2, 1, 1>},
    {87, bars<2, 2, 1, 2>},
    {88, bars<2, 2, 2, 1>},
    {89, bars<2, 2, 2, 2>},
    {90, bars<2, 2, 4, 4>},
    {91, bars<2, 2, 4, 5>},
    {92, bars<2, 2, 5, 4>},
    {93, bars<2, 2, 5, 5>},
    {94, bars<1, 1, 1, 3>},
    {95, bars<1, 1, 2, 3>},
    {96, bars<1, 1, 3, 1>},
    {97, bars<1, 1, 3, 2>},
    {98, bars<1, 1, 3, 3>},
    {99, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         const auto one = BuildBarRegion(W, H, 2 * X, 2 * Y, 1, 1);
         const auto other = BuildBarRegion(W, H, 2 * X, 2 * Y, 2, 2);
         // Reveals only where the kind-1 bars (from the right and bottom) meet the kind-2 bars
         // (from the left and top). Nothing is drawn when either builder returns none.
         if (one && other) reveal(a, one->intersected(*other));
     }>},
    {100, shred<1, 1>},
    {101, shred<1, 2>},
    {102, shred<2, 1>},
    {103, shred<2, 2>},
    {104, shred<1, 3>},
    {105, shred<2, 3>},
    {106, shred<3, 1>},
    {107, shred<3, 2>},
    {108, shred<3, 3>},
    {109, shred<4, 4>},
    {124, speckle<1, 0>},
    {125, speckle<2, 0>},
    {126, speckle<0, 1>},
    {127, speckle<0, 2>},
};

}  // namespace

// The table has static storage, so the returned span stays valid.
std::span<const NumberedEffect> revealEffects() { return effects; }

}  // namespace mtv
