#pragma once
// The time texts of the two lyric formats. Both throw mtv::ConversionError
// when a part that must be a whole number is not one.
#include <cstdint>
#include <string_view>

namespace mtv {

// A KSC time: [[hours:]minutes:]seconds[.milliseconds]. The digits after the
// point count milliseconds whatever their number (12.5 is 12 s 5 ms); a time
// without a colon keeps only its fraction.
int32_t ParseTime(std::string_view text);

// An LRC time tag's text (without brackets): [hours:]minutes:seconds[.fraction],
// where a two-digit fraction counts hundredths and any other one milliseconds.
// Only tags whose first two characters read "00".."59" (by byte order) have
// minutes and seconds; other tags keep only their fraction.
int32_t LrcTimeToMs(std::string_view text);

}  // namespace mtv
