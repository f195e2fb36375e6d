#pragma once
// The table of the 172 transition effects: row n is effect number n (the
// engine's Style n), with its name and its routine. Style 0 is "Custom": the
// engine's custom-draw event draws the frame.
#include "transitions/effect_args.h"

#include <array>
#include <optional>
#include <string_view>

namespace mtv {

struct StyleRow {
    const char* name;
    EffectProc routine;
};

constexpr int StyleCount = 172;
constexpr const char* CustomStyleName = "Custom";

// Row i holds effect i + 1.
const std::array<StyleRow, StyleCount>& StyleTable();

// "Custom" for 0, the row's name for 1 ... 172, empty otherwise.
std::string_view styleNameOf(int style);

// The number a name selects: 0 for "Custom", otherwise the first row whose
// name is equal, both compared without regard to case; none for an unknown
// name. The two names that occur twice select their lower number.
std::optional<int> styleNumberOf(std::string_view name);

}  // namespace mtv
