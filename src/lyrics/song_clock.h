#pragma once
// The song preview's clock text.
#include <string>

namespace mtv {

// Seconds as HH:MM:SS (each part at least two digits, zero-padded), cut to
// at most 12 characters; fractions of a second are dropped.
std::string FormatClock(double seconds);

}  // namespace mtv
