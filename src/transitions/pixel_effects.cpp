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

int64_t floorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
int64_t ceilDiv(int64_t a, int64_t b) { return -floorDiv(-a, b); }

// The dx (from 0) for which start + dx * slope lies within [low, high],
// narrowed to [first, last].
void linearRange(int64_t start, int64_t slope, int64_t low, int64_t high, int64_t& first,
                 int64_t& last) {
    if (slope > 0) {
        first = std::max(first, ceilDiv(low - start, slope));
        last = std::min(last, floorDiv(high - start, slope));
    } else if (slope < 0) {
        first = std::max(first, ceilDiv(high - start, slope));
        last = std::min(last, floorDiv(low - start, slope));
    } else if (start < low || start > high) {
        last = first - 1;
    }
}

// The incoming picture swings into place about the pivot (px, py), given in
// rows counted upwards from the bottom row. Each screen pixel looks up its
// source by turning back through theta; where the source lies outside the
// picture the outgoing pixel stays. Along a row both source coordinates move
// linearly, so the pixels that find a source form one run, found up front.
void pivot(const EffectArgs& a, int px, int py, double theta) {
    const int64_t s = int64_t(std::sin(-theta) * 65536.0);  // truncated toward zero
    const int64_t c = int64_t(std::cos(-theta) * 65536.0);
    const PixelRows out = pixelRows(a.D);
    const ConstPixelRows in = pixelRows(a.I);
    const int W = a.W, H = a.H;
    for (int dy = 0; dy < H; ++dy) {
        const int64_t v = dy + 1 - py, u = 1 - px;  // u at dx = 0
        const int64_t across = u * c - v * s, down = u * s + v * c;
        // px + floor(across / 65536) in [0, W) and py + floor(down / 65536) in [0, H).
        int64_t first = 0, last = W - 1;
        linearRange(across, c, -int64_t(px) * 65536, int64_t(W - px) * 65536 - 1, first, last);
        linearRange(down, s, -int64_t(py) * 65536, int64_t(H - py) * 65536 - 1, first, last);
        uint32_t* target = out.row(H - 1 - dy);
        int64_t sx = across + first * c, sy = down + first * s;
        for (int64_t dx = first; dx <= last; ++dx, sx += c, sy += s)
            target[dx] = in.row(H - 1 - int(py + (sy >> 16)))[px + (sx >> 16)];  // >> floors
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
// transition, so whatever was shown stays shown as the progress grows. The
// sequence is the application generator's, run on an instance of its own
// seeded from the transition: the shared sequence is left exactly as it was,
// even when frames are composed on the animation thread.
// The application generator's sequence k steps at a time: state -> a * state + c,
// the coefficients found by running the generator itself from 0 and from 1.
struct Leap {
    uint32_t a, c;
    explicit Leap(int steps) {
        AppRandom fromZero(0), fromOne(1);
        for (int i = 0; i < steps; ++i) fromZero.below(1), fromOne.below(1);
        c = fromZero.seed();
        a = fromOne.seed() - c;
    }
    uint32_t operator()(uint32_t state) const { return a * state + c; }
};

void dissolve(const EffectArgs& a) {
    // One number per pixel, row after row. The sequence runs as four
    // interleaved chains, each four steps at a time, so that the steps need
    // not wait for one another; every row starts from the state a whole row on.
    static const Leap one(1), four(4);
    const Leap row(a.W);
    const PixelRows out = pixelRows(a.D);
    const ConstPixelRows in = pixelRows(a.I);
    // A draw below 100 is (state * 100) >> 32, below P exactly when the state
    // is below ceil(P * 2^32 / 100).
    const uint32_t threshold = uint32_t((uint64_t(a.P) * (uint64_t(1) << 32) + 99) / 100);
    uint32_t rowState = a.transitionSeed;
    for (int y = 0; y < a.H; ++y, rowState = row(rowState)) {
        uint32_t* target = out.row(y);
        const uint32_t* source = in.row(y);
        uint32_t l0 = one(rowState), l1 = one(l0), l2 = one(l1), l3 = one(l2);
        auto take = [&](int x, uint32_t state) {
            const uint32_t shown = 0u - uint32_t(state < threshold);  // all ones or zero
            target[x] = (target[x] & ~shown) | (source[x] & shown);
        };
        int x = 0;
        for (; x + 4 <= a.W; x += 4) {
            take(x, l0), take(x + 1, l1), take(x + 2, l2), take(x + 3, l3);
            l0 = four(l0), l1 = four(l1), l2 = four(l2), l3 = four(l3);
        }
        for (const uint32_t state : {l0, l1, l2}) {
            if (x < a.W) take(x++, state);
        }
    }
}

void randomRows(const EffectArgs& a) {
    AppRandom sequence(a.transitionSeed);
    for (int y = 0; y < a.H; ++y)
        if (sequence.below(100) < a.P) copyInPlace(a.D, {0, y, a.W, 1}, a.I);
}

void randomColumns(const EffectArgs& a) {
    AppRandom sequence(a.transitionSeed);
    std::vector<int> shown;
    for (int x = 0; x < a.W; ++x)
        if (sequence.below(100) < a.P) shown.push_back(x);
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
    AppRandom sequence(a.transitionSeed);
    const int first = sequence.below(3);
    int second;
    do second = sequence.below(3);
    while (second == first);
    const int third = 3 - first - second;
    const int P = a.P;
    uint32_t taken = 0;  // byte mask of the channels already taken whole
    int blended, alpha;
    if (P <= 33) {
        blended = first, alpha = mulDiv(256, P, 33);
    } else if (P <= 66) {
        taken = 0xFFu << (8 * first), blended = second, alpha = mulDiv(256, P - 33, 33);
    } else {
        taken = (0xFFu << (8 * first)) | (0xFFu << (8 * second)), blended = third,
        alpha = mulDiv(256, P - 66, 33);
    }
    const PixelRows out = pixelRows(a.D);
    const ConstPixelRows in = pixelRows(a.I);
    for (int y = 0; y < a.H; ++y)
        blendRow(out.row(y), in.row(y), a.W, uint32_t(alpha), taken, 0xFFu << (8 * blended));
}

const NumberedEffect effects[] = {
    {119, fade},          {120, pivotTopLeft},     {121, pivotBottomLeft},
    {122, pivotTopRight}, {123, pivotBottomRight}, {168, pixelate},
    {169, dissolve},      {170, randomRows},       {171, randomColumns},
    {172, channelMix},
};

}  // namespace

std::span<const NumberedEffect> pixelEffects() { return effects; }

}  // namespace mtv
