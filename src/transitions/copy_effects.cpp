// Rectangle copies and stretches: slides, reveals, expansions, the
// "Appear and Contract" rows and the build-ups. Each formula is the whole
// routine; the notation follows the catalogue: I[sx,sy,sw,sh] -> D[dx,dy,dw,dh]
// is a nearest-pixel stretch, I[sx,sy] -> D[dx,dy,w,h] a block copy.
#include "transitions/effect_families.h"
#include "transitions/effect_formula.h"
#include "transitions/pixel_blit.h"

#include <algorithm>

namespace mtv {
namespace {

// I[from] -> D[to], stretched.
void stretch(const EffectArgs& a, Box from, Box to) { stretchBlock(a.D, to, a.I, from); }
// I[sx, sy] -> D[to], copied.
void copy(const EffectArgs& a, int sx, int sy, Box to) { copyBlock(a.D, to, a.I, sx, sy); }
// I[box] -> D[box].
void inPlace(const EffectArgs& a, Box box) { copyInPlace(a.D, box, a.I); }

// Each entry pairs an effect number with its routine. The numbers 14, 15, 31, 32 and 54 are not
// served by this table.
const NumberedEffect effects[] = {
    {1, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         stretch(a, {0, 0, W, H}, {W - X, 0, X, H});
     }>},
    {2, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         // The same squeeze, anchored at the left edge.
         stretch(a, {0, 0, W, H}, {0, 0, X, H});
     }>},
    {3, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         copy(a, 0, 0, {W - X, 0, W, H});
     }>},
    {4, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         copy(a, 0, 0, {X - W, 0, W, H});
     }>},
    {5, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         inPlace(a, {0, 0, X, H});
     }>},
    {6, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         // The same reveal, growing from the right edge.
         inPlace(a, {W - X, 0, X, H});
     }>},
    {7, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         // Stretches I's left X columns to 2W - X wide. At X = 40 and W = 100, 40 columns become
         // 160, so only part of the stretch falls inside D; at X = W this is a plain copy.
         stretch(a, {0, 0, X, H}, {0, 0, 2 * W - X, H});
     }>},
    {8, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         // The mirror of 7: I's right X columns are stretched to 2W - X and start at X - W, so
         // they end exactly at W.
         stretch(a, {W - X, 0, X, H}, {X - W, 0, 2 * W - X, H});
     }>},
    {9, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         stretch(a, {(W - X) / 2, 0, X, H}, {X - W, 0, 3 * W - 2 * X, H});
     }>},
    {10, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         stretch(a, {0, 0, W, H}, {(W - X) / 2, 0, X, H});
     }>},
    {11, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         inPlace(a, {(W - X) / 2, 0, X, H});
     }>},
    {12, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         // Two in-place bands, each X/2 wide, close in from both edges. X = 40 gives 0..20 and
         // 80..100.
         const int h = X / 2;
         inPlace(a, {0, 0, h, H});
         inPlace(a, {W - h, 0, h, H});
     }>},
    {13, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         const int h = X / 2, m = W / 2;
         // I's left and right halves are each squeezed into an X/2-wide band at their own edge, so
         // the picture arrives split in two.
         stretch(a, {0, 0, m, H}, {0, 0, h, H});
         stretch(a, {m, 0, m, H}, {W - h, 0, h, H});
     }>},
    {16, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         inPlace(a, {0, 0, X, H});
         const int s = std::min(W - X, W / 10);
         stretch(a, {X, 0, s, H}, {X, 0, W - X, H});
     }>},
    {17, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         const int q = W - X;
         inPlace(a, {q, 0, X, H});
         const int s = std::max(q - W / 10, 0);
         stretch(a, {s, 0, q - s, H}, {0, 0, q, H});
     }>},
    {18, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         stretch(a, {0, 0, W, H}, {0, H - Y, W, Y});
     }>},
    {19, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         stretch(a, {0, 0, W, H}, {0, 0, W, Y});
     }>},
    {20, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         copy(a, 0, 0, {0, H - Y, W, H});
     }>},
    {21, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         copy(a, 0, 0, {0, Y - H, W, H});
     }>},
    {22, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         inPlace(a, {0, 0, W, Y});
     }>},
    {23, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         inPlace(a, {0, H - Y, W, Y});
     }>},
    {24, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         // The vertical counterpart of 7: I's top Y rows are stretched to 2H - Y tall.
         stretch(a, {0, 0, W, Y}, {0, 0, W, 2 * H - Y});
     }>},
    {25, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         stretch(a, {0, H - Y, W, Y}, {0, Y - H, W, 2 * H - Y});
     }>},
    {26, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         // The vertical counterpart of 9: the centre Y rows overhang the top and bottom by H - Y.
         stretch(a, {0, (H - Y) / 2, W, Y}, {0, Y - H, W, 3 * H - 2 * Y});
     }>},
    {27, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         stretch(a, {0, 0, W, H}, {0, (H - Y) / 2, W, Y});
     }>},
    {28, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         inPlace(a, {0, (H - Y) / 2, W, Y});
     }>},
    {29, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         // Two bands, each Y/2 rows, close in from the top and the bottom.
         const int h = Y / 2;
         inPlace(a, {0, 0, W, h});
         inPlace(a, {0, H - h, W, h});
     }>},
    {30, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         const int h = Y / 2, m = H / 2;
         stretch(a, {0, 0, W, m}, {0, 0, W, h});
         stretch(a, {0, m, W, m}, {0, H - h, W, h});
     }>},
    {33, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         inPlace(a, {0, 0, W, Y});
         const int s = std::min(H - Y, H / 10);
         stretch(a, {0, Y, W, s}, {0, Y, W, H - Y});
     }>},
    {34, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         const int q = H - Y;
         inPlace(a, {0, q, W, Y});
         const int s = std::max(q - H / 10, 0);
         // The vertical counterpart of 17, with the max keeping s at 0 or above.
         stretch(a, {0, s, W, q - s}, {0, 0, W, q});
     }>},
    {35, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         stretch(a, {0, 0, W, H}, {W - X, H - Y, X, Y});
     }>},
    {36, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         stretch(a, {0, 0, W, H}, {W - X, 0, X, Y});
     }>},
    {37, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         stretch(a, {0, 0, W, H}, {0, 0, X, Y});
     }>},
    {38, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         stretch(a, {0, 0, W, H}, {0, H - Y, X, Y});
     }>},
    {39, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         copy(a, 0, 0, {W - X, H - Y, W, H});
     }>},
    {40, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         // Enters from the top right, with its top-left at (W - X, Y - H).
         copy(a, 0, 0, {W - X, Y - H, W, H});
     }>},
    {41, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         // Enters from the top left.
         copy(a, 0, 0, {X - W, Y - H, W, H});
     }>},
    {42, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         copy(a, 0, 0, {X - W, H - Y, W, H});
     }>},
    {43, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         inPlace(a, {0, 0, X, Y});
     }>},
    {44, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         inPlace(a, {0, H - Y, X, Y});
     }>},
    {45, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         inPlace(a, {W - X, H - Y, X, Y});
     }>},
    {46, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         inPlace(a, {W - X, 0, X, Y});
     }>},
    {47, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         // The two-axis version of 7: I's top-left X by Y block is stretched to 2W - X by 2H - Y,
         // which is exactly full size at X = W and Y = H.
         stretch(a, {0, 0, X, Y}, {0, 0, 2 * W - X, 2 * H - Y});
     }>},
    {48, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         stretch(a, {0, H - Y, X, Y}, {0, Y - H, 2 * W - X, 2 * H - Y});
     }>},
    {49, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         stretch(a, {W - X, H - Y, X, Y}, {X - W, Y - H, 2 * W - X, 2 * H - Y});
     }>},
    {50, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         stretch(a, {W - X, 0, X, Y}, {X - W, 0, 2 * W - X, 2 * H - Y});
     }>},
    {51, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         // The two-axis version of 9: the centred X by Y block is zoomed so it overhangs every
         // edge by W - X and H - Y.
         stretch(a, {(W - X) / 2, (H - Y) / 2, X, Y}, {X - W, Y - H, 3 * W - 2 * X, 3 * H - 2 * Y});
     }>},
    {52, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         stretch(a, {0, 0, W, H}, {(W - X) / 2, (H - Y) / 2, X, Y});
     }>},
    {53, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         inPlace(a, {(W - X) / 2, (H - Y) / 2, X, Y});
     }>},
    {55, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         const int hx = X / 2, hy = Y / 2;
         inPlace(a, {0, 0, hx, hy});
         inPlace(a, {0, H - hy, hx, hy});
         inPlace(a, {W - hx, H - hy, hx, hy});
         inPlace(a, {W - hx, 0, hx, hy});
     }>},
    {56, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         const int hx = X / 2, hy = Y / 2, mx = W / 2, my = H / 2;
         stretch(a, {0, 0, mx, my}, {0, 0, hx, hy});
         stretch(a, {0, my, mx, my}, {0, H - hy, hx, hy});
         stretch(a, {mx, my, mx, my}, {W - hx, H - hy, hx, hy});
         stretch(a, {mx, 0, mx, my}, {W - hx, 0, hx, hy});
     }>},
    {57, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         const int hx = X / 2, hy = Y / 2, mx = W / 2, my = H / 2;
         // Each quarter slides in along one edge: the top-left moves right from hx - mx, the
         // top-right moves down, the bottom-right moves left and the bottom-left moves up. With
         // even W and H, each reaches its own quarter at X = W and Y = H.
         copy(a, 0, 0, {hx - mx, 0, mx, my});
         copy(a, mx, 0, {mx, hy - my, mx, my});
         copy(a, mx, my, {W - hx, my, mx, my});
         copy(a, 0, my, {0, H - hy, mx, my});
     }>},
};

}  // namespace

// The table is exposed as a span whose entries are in ascending effect number.
std::span<const NumberedEffect> copyEffects() { return effects; }

}  // namespace mtv
