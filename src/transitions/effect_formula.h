#pragma once
// Routines written as formulas over the plain sizes W, H, X, Y, so that each
// reads as the catalogue writes it: routine<+[](const EffectArgs& a, int W,
// int H, int X, int Y) { ... }>. Not every formula needs all four sizes.
#include "transitions/effect_args.h"

namespace mtv {

using EffectFormula = void (*)(const EffectArgs& a, int W, int H, int X, int Y);

template <EffectFormula formula>
void routine(const EffectArgs& a) {
    formula(a, a.W, a.H, a.X, a.Y);
}

}  // namespace mtv

// The formulas name every size even where one is not used.
#pragma GCC diagnostic ignored "-Wunused-parameter"
