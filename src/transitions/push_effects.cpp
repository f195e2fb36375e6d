// Pushes, where the outgoing picture moves or is squeezed away while the
// incoming one follows it in, and unrolls, where a shaded roll of the incoming
// picture is pulled across. O is the outgoing picture as the screen held it
// on entry.
#include "transitions/effect_families.h"
#include "transitions/pixel_blit.h"

namespace mtv {
namespace {

constexpr int RollShade = 64;

// The roll's width along a side of length `length` whose unrolled part is
// `done` long: a tenth of the side, less at the start and at the end.
int rollWidth(int length, int done) {
    int r = length / 10;
    if (done < r) r = done;
    else if (length - done < 2 * r) r = (length - done) / 2;
    return r;
}

void unrollFromLeft(const EffectArgs& a) {
    const int X = a.X, H = a.H, r = rollWidth(a.W, X);
    stretchBlock(a.D, {X + r - 1, 0, -r, H}, a.I, {X + r, 0, r, H});
    copyBlock(a.D, {0, 0, X, H}, a.I, 0, 0);
    shadeColumns(a.D, X, r, RollShade);
}

void unrollFromRight(const EffectArgs& a) {
    const int X = a.X, H = a.H, q = a.W - X, r = rollWidth(a.W, X);
    stretchBlock(a.D, {q - 1, 0, -r, H}, a.I, {q - 2 * r - 1, 0, r, H});
    copyBlock(a.D, {q, 0, X, H}, a.I, q, 0);
    shadeColumns(a.D, q - r, r, RollShade);
}

void unrollFromTop(const EffectArgs& a) {
    const int Y = a.Y, W = a.W, r = rollWidth(a.H, Y);
    stretchBlock(a.D, {0, Y + r - 1, W, -r}, a.I, {0, Y + r, W, r});
    copyBlock(a.D, {0, 0, W, Y}, a.I, 0, 0);
    shadeRows(a.D, Y, r, RollShade);
}

void unrollFromBottom(const EffectArgs& a) {
    const int Y = a.Y, W = a.W, q = a.H - Y, r = rollWidth(a.H, Y);
    stretchBlock(a.D, {0, q - 1, W, -r}, a.I, {0, q - 2 * r - 1, W, r});
    copyBlock(a.D, {0, q, W, Y}, a.I, 0, q);
    shadeRows(a.D, q - r, r, RollShade);
}

void pushRight(const EffectArgs& a) {
    const int W = a.W, H = a.H, X = a.X;
    copyBlock(a.D, {X, 0, W - X, H}, scratchCopy(a.D), 0, 0);
    copyBlock(a.D, {0, 0, X, H}, a.I, W - X, 0);
}

void pushLeft(const EffectArgs& a) {
    const int W = a.W, H = a.H, X = a.X;
    copyBlock(a.D, {0, 0, W - X, H}, scratchCopy(a.D), X, 0);
    copyBlock(a.D, {W - X, 0, X, H}, a.I, 0, 0);
}

void squeezeRight(const EffectArgs& a) {
    const int W = a.W, H = a.H, X = a.X;
    stretchBlock(a.D, {X, 0, W - X, H}, scratchCopy(a.D), {0, 0, W, H});
    copyBlock(a.D, {0, 0, X, H}, a.I, W - X, 0);
}

void squeezeLeft(const EffectArgs& a) {
    const int W = a.W, H = a.H, X = a.X;
    stretchBlock(a.D, {0, 0, W - X, H}, scratchCopy(a.D), {0, 0, W, H});
    copyBlock(a.D, {W - X, 0, X, H}, a.I, 0, 0);
}

void pushDown(const EffectArgs& a) {
    const int W = a.W, H = a.H, Y = a.Y;
    copyBlock(a.D, {0, Y, W, H - Y}, scratchCopy(a.D), 0, 0);
    copyBlock(a.D, {0, 0, W, Y}, a.I, 0, H - Y);
}

void pushUp(const EffectArgs& a) {
    const int W = a.W, H = a.H, Y = a.Y;
    copyBlock(a.D, {0, 0, W, H - Y}, scratchCopy(a.D), 0, Y);
    copyBlock(a.D, {0, H - Y, W, Y}, a.I, 0, 0);
}

void squeezeDown(const EffectArgs& a) {
    const int W = a.W, H = a.H, Y = a.Y;
    stretchBlock(a.D, {0, Y, W, H - Y}, scratchCopy(a.D), {0, 0, W, H});
    copyBlock(a.D, {0, 0, W, Y}, a.I, 0, H - Y);
}

void squeezeUp(const EffectArgs& a) {
    const int W = a.W, H = a.H, Y = a.Y;
    stretchBlock(a.D, {0, 0, W, H - Y}, scratchCopy(a.D), {0, 0, W, H});
    copyBlock(a.D, {0, H - Y, W, Y}, a.I, 0, 0);
}

const NumberedEffect effects[] = {
    {14, unrollFromLeft}, {15, unrollFromRight}, {31, unrollFromTop}, {32, unrollFromBottom},
    {129, pushRight},     {130, pushLeft},       {131, squeezeRight}, {132, squeezeLeft},
    {133, pushDown},      {134, pushUp},         {135, squeezeDown},  {136, squeezeUp},
};

}  // namespace

std::span<const NumberedEffect> pushEffects() { return effects; }

}  // namespace mtv
