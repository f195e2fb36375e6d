#include "lyrics/song_clock.h"

#include <cmath>
#include <cstdio>

namespace mtv {

std::string FormatClock(double seconds) {
    // Beyond any song's length; keeps the conversion below defined.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e15) seconds = 0;
    const long long whole = static_cast<long long>(std::trunc(seconds));
    char text[64];
    std::snprintf(text, sizeof text, "%2.2lld:%2.2lld:%2.2lld", whole / 3600, (whole % 3600) / 60,
                  whole % 60);
    // The clock's text buffer holds twelve characters.
    return std::string(text).substr(0, 12);
}

}  // namespace mtv
