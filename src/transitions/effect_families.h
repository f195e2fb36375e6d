#pragma once
// The routines of every effect family, each with the effect numbers it
// serves; the style table puts them together with their names.
#include "transitions/effect_args.h"

#include <span>

namespace mtv {

std::span<const NumberedEffect> copyEffects();  // slides, reveals, expansions, build-ups
std::span<const NumberedEffect> pushEffects();  // pushes and unrolls
std::span<const NumberedEffect>
pixelEffects();  // fade, pivot, pixelate, dissolve, random bars, channel mix
std::span<const NumberedEffect> revealEffects();  // rounded rectangles, bars, shreds, speckles
std::span<const NumberedEffect> shapeEffects();   // polygons, sweeps, rotating shapes
std::span<const NumberedEffect> gridEffects();    // slats, squares, circles

}  // namespace mtv
