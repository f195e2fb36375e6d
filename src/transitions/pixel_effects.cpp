// Effects that work pixel by pixel on the raw rows: fade, pivot, pixelate,
// dissolve, random bars and channel mix. Integer arithmetic throughout: alpha
// in 1/256 steps, rotation in 16.16 fixed point.
#include "base/app_random.h"
#include "base/numbers.h"
#include "transitions/effect_families.h"
#include "transitions/pixel_blit.h"
#include "transitions/pixel_rows.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace mtv {
namespace {

void fade(const EffectArgs& a) { blendRect(a.D, a.I, a.D.rect(), mulDiv(256, a.P, 100)); }

// The incoming picture swings into place about the pivot (px, py), given in
// rows counted upwards from the bottom row. Each screen pixel looks up its
// source by turning back through theta; where the source lies outside the
// picture the outgoing pixel stays.
void pivot(const EffectArgs& a, int px, int py, double theta) {
    const int64_t s = int64_t(std::sin(-theta) * 65536.0);  // truncated toward zero
    const int64_t c = int64_t(std::cos(-theta) * 65536.0);
    const PixelRows out = pixelRows(a.D);
    const ConstPixelRows in = pixelRows(a.I);
    const int W = a.W, H = a.H;
    for (int dy = 0; dy < H; ++dy) {
        uint32_t* target = out.row(H - 1 - dy);
        const int64_t v = dy + 1 - py;
        int64_t u = 1 - px;  // for dx = 0
        int64_t across = u * c - v * s, down = u * s + v * c;
        for (int dx = 0; dx < W; ++dx, across += c, down += s) {
            const int64_t sx = px + (across >> 16), sy = py + (down >> 16);  // >> floors
            if (sx >= 0 && sx < W && sy >= 0 && sy < H) target[dx] = in.row(H - 1 - int(sy))[sx];
        }
    }
}

constexpr double Pi = std::numbers::pi;
void pivotTopLeft(const EffectArgs& a) { pivot(a, -1, -1, (100 - a.P) * Pi / 200); }
void pivotBottomLeft(const EffectArgs& a) { pivot(a, -1, a.H, (a.P - 100) * Pi / 200); }
void pivotTopRight(const EffectArgs& a) { pivot(a, a.W, -1, (a.P - 100) * Pi / 200); }
void pivotBottomRight(const EffectArgs& a) { pivot(a, a.W, a.H, (100 - a.P) * Pi / 200); }

// Magnifies the outgoing picture about the centre until it turns into blocks,
// then brings the incoming one back out of the same blocks.
void pixelate(const EffectArgs& a) {
    const int W = a.W, H = a.H, P = a.P;
    const bool firstHalf = P <= 50;
    const int z = firstHalf ? 180 - mulDiv(P, 82, 50) : 180 + mulDiv(P - 100, 82, 50);
    const int across = firstHalf ? a.X : W - a.X, down = firstHalf ? a.Y : H - a.Y;
    const int m = mulDiv(across, z, 100), o = mulDiv(down, z, 100);
    const int rw = std::max(W - 2 * m, 2), rh = std::max(H - 2 * o, 2);
    bool fromScreen = firstHalf;
    if (P >= 41 && P <= 59) {
        blendRect(a.D, a.I, QRect(m, o, rw, rh), mulDiv(256, 5 * P - 200, 100));
        fromScreen = true;
    }
    const QImage& source = fromScreen ? scratchCopy(a.D) : a.I;
    stretchBlock(a.D, {-2 * m, -2 * o, W + 4 * m, H + 4 * o}, source, {m, o, rw, rh});
}

// The seeded effects restart the same sequence on every frame of a
// transition, so whatever was shown stays shown as the progress grows; the
// application's own sequence is put back afterwards.
void dissolve(const EffectArgs& a) {
    PreserveAppRandom keep;
    AppRandom& random = appRandom();
    random.setSeed(a.transitionSeed);
    const PixelRows out = pixelRows(a.D);
    const ConstPixelRows in = pixelRows(a.I);
    for (int y = 0; y < a.H; ++y) {
        uint32_t* target = out.row(y);
        const uint32_t* source = in.row(y);
        for (int x = 0; x < a.W; ++x)
            if (random.below(100) < a.P) target[x] = source[x];
    }
}

void randomRows(const EffectArgs& a) {
    PreserveAppRandom keep;
    AppRandom& random = appRandom();
    random.setSeed(a.transitionSeed);
    for (int y = 0; y < a.H; ++y)
        if (random.below(100) < a.P) copyInPlace(a.D, {0, y, a.W, 1}, a.I);
}

void randomColumns(const EffectArgs& a) {
    std::vector<int> shown;
    {
        PreserveAppRandom keep;
        AppRandom& random = appRandom();
        random.setSeed(a.transitionSeed);
        for (int x = 0; x < a.W; ++x)
            if (random.below(100) < a.P) shown.push_back(x);
    }
    const PixelRows out = pixelRows(a.D);
    const ConstPixelRows in = pixelRows(a.I);
    for (int y = 0; y < a.H; ++y) {
        uint32_t* target = out.row(y);
        const uint32_t* source = in.row(y);
        for (int x : shown) target[x] = source[x];
    }
}

// Brings the colour channels over one after another, in an order drawn once
// per transition: c1, then c2, then the remaining one.
void channelMix(const EffectArgs& a) {
    int first, second;
    {
        PreserveAppRandom keep;
        AppRandom& random = appRandom();
        random.setSeed(a.transitionSeed);
        first = random.below(3);
        do second = random.below(3);
        while (second == first);
    }
    const int third = 3 - first - second;
    const int P = a.P;
    uint32_t taken = 0;  // byte mask of the channels already taken whole
    int blended, alpha;
    if (P <= 33) {
        blended = first, alpha = mulDiv(256, P, 33);
    } else if (P <= 66) {
        taken = 0xFFu << (8 * first), blended = second, alpha = mulDiv(256, P - 33, 33);
    } else {
        taken = (0xFFu << (8 * first)) | (0xFFu << (8 * second)), blended = third, alpha = mulDiv(256, P - 66, 33);
    }
    const int shift = 8 * blended;
    const uint32_t blendMask = 0xFFu << shift;
    const PixelRows out = pixelRows(a.D);
    const ConstPixelRows in = pixelRows(a.I);
    for (int y = 0; y < a.H; ++y) {
        uint32_t* target = out.row(y);
        const uint32_t* source = in.row(y);
        for (int x = 0; x < a.W; ++x) {
            const uint32_t d = target[x], s = source[x];
            const uint32_t mixed = blendByte((d >> shift) & 0xFF, (s >> shift) & 0xFF, alpha) & 0xFF;
            target[x] = (d & ~(taken | blendMask)) | (s & taken) | (mixed << shift);
        }
    }
}

const NumberedEffect effects[] = {
    {119, fade},     {120, pivotTopLeft}, {121, pivotBottomLeft}, {122, pivotTopRight},
    {123, pivotBottomRight},              {168, pixelate},        {169, dissolve},
    {170, randomRows}, {171, randomColumns}, {172, channelMix},
};

}  // namespace

std::span<const NumberedEffect> pixelEffects() { return effects; }

}  // namespace mtv
