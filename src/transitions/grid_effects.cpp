// Clip reveals through grids: blinds of slats, uneven blinds, shredded
// squares and circles, the band-and-slat rectangles, and the random squares.
#include "base/app_random.h"
#include "base/numbers.h"
#include "transitions/complex_region.h"
#include "transitions/effect_families.h"
#include "transitions/effect_formula.h"
#include "transitions/region_builders.h"

#include <algorithm>

namespace mtv {
namespace {

// Random squares: one number per square of the grid, column by column, from
// the transition's own sequence (an instance of the application's generator
// of its own), so a square once shown stays shown.
void randomSquares(const EffectArgs& a) {
    const int c = 2 * (std::min(a.W, a.H) / 50) + 2;
    AppRandom sequence(a.transitionSeed);
    TComplexRegion squares(a.W, a.H);
    for (int x = 0; x < a.W; x += c)
        for (int y = 0; y < a.H; y += c)
            if (sequence.below(100) < a.P) squares.AddRect(x, y, x + c, y + c);
    reveal(a, squares.CreateRegion());
}

// Slats of pitch `pitch` across a side of `length`, each (start, end) of the
// slat at `at` handed to add(start, end).
template <typename Add>
void slatsFromStart(int length, int pitch, int width, Add add) {
    if (pitch <= 0) return;
    for (int at = 0; at < length; at += pitch) add(at, at + width);
}
template <typename Add>
void slatsFromEnd(int length, int pitch, int width, Add add) {
    if (pitch <= 0) return;
    for (int at = length; at > 0; at -= pitch) add(at - width, at);
}

// The bands of rows 146-149 across a side of `length`: b = length div 20,
// every 3b from -b, half-width MulDiv(b, P, 100).
template <typename Add>
void bands(int length, int P, Add add) {
    const int b = length / 20, f = mulDiv(b, P, 100);
    for (int at = -b; at < length; at += 3 * b) add(at - f, at + f);
}

// Rows 146-149: bands across, then uneven slats along the progress direction.
// `vertical` slats run from top to bottom (rows 146, 147).
template <bool vertical, bool fromEnd>
void bandsAndSlats(const EffectArgs& a) {
    const int W = a.W, H = a.H;
    const int pitch = vertical ? a.X : a.Y;
    const int b = vertical ? H / 20 : W / 20;
    if (pitch <= 0 || b <= 0) return;
    TComplexRegion region(W, H);
    if (vertical) {
        bands(H, a.P, [&](int y0, int y1) { region.AddRect(0, y0, W, y1); });
    } else {
        bands(W, a.P, [&](int x0, int x1) { region.AddRect(x0, 0, x1, H); });
    }
    const int g = mulDiv(pitch, a.P, 100);
    auto slat = [&](int s0, int s1) {
        if (vertical) region.AddRect(s0, 0, s1, H);
        else region.AddRect(0, s0, W, s1);
    };
    if (fromEnd) slatsFromEnd(vertical ? W : H, pitch, g, slat);
    else slatsFromStart(vertical ? W : H, pitch, g, slat);
    reveal(a, region.CreateRegion());
}

// Rows 139-142: slats X (Y) apart growing to MulDiv(X, P, 100) (Y).
template <bool vertical, bool fromEnd>
void unevenBlind(const EffectArgs& a) {
    const int pitch = vertical ? a.X : a.Y;
    if (pitch <= 0) return;
    const int e = mulDiv(pitch, a.P, 100);
    TComplexRegion region(a.W, a.H);
    auto slat = [&](int s0, int s1) {
        if (vertical) region.AddRect(s0, 0, s1, a.H);
        else region.AddRect(0, s0, a.W, s1);
    };
    if (fromEnd) slatsFromEnd(vertical ? a.W : a.H, pitch, e, slat);
    else slatsFromStart(vertical ? a.W : a.H, pitch, e, slat);
    reveal(a, region.CreateRegion());
}

const NumberedEffect effects[] = {
    {128, randomSquares},
    {137, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         const int s = W / 40 + 1, e = mulDiv(s, a.P, 100), p = 2 * (W / 40) + 2;
         TComplexRegion slats(W, H);
         for (int x = 0; x < W; x += p) slats.AddRect(x + s - e, 0, x + s + e, H);
         reveal(a, slats.CreateRegion());
     }>},
    {138, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         const int s = H / 40 + 1, e = mulDiv(s, a.P, 100), p = 2 * (H / 40) + 2;
         TComplexRegion slats(W, H);
         for (int y = 0; y < H; y += p) slats.AddRect(0, y + s - e, W, y + s + e);
         reveal(a, slats.CreateRegion());
     }>},
    {139, unevenBlind<true, false>},
    {140, unevenBlind<true, true>},
    {141, unevenBlind<false, false>},
    {142, unevenBlind<false, true>},
    {143, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         const int c = std::min(W, H) / 10 + 1, e = mulDiv(c, a.P, 100);
         TComplexRegion squares(W, H);
         for (int x = 0; x < W; x += 2 * c)
             for (int y = 0; y < H; y += 2 * c)
                 squares.AddRect(x + c - e, y + c - e, x + c + e, y + c + e);
         reveal(a, squares.CreateRegion());
     }>},
    {146, bandsAndSlats<true, false>},
    {147, bandsAndSlats<true, true>},
    {148, bandsAndSlats<false, false>},
    {149, bandsAndSlats<false, true>},
    {153, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         const int c = std::min(W, H) / 10 + 1, e = mulDiv(3 * c, a.P, 200);
         RegionBuilder circles(W, H);
         for (int x = 0; x < W; x += 2 * c)
             for (int y = 0; y < H; y += 2 * c)
                 circles.addEllipse(x + c - e, y + c - e, x + c + e, y + c + e);
         reveal(a, circles.build());
     }>},
};

}  // namespace

std::span<const NumberedEffect> gridEffects() { return effects; }

}  // namespace mtv
