/*
 * Turns the time texts of KSC and LRC lyrics into milliseconds. Each part is read with
 * requireInt32, and composeTime sums the parts in 64 bits before wrapping. ParseTime splits on the
 * first point and on the colons. LrcTimeToMs also tests the text's first two bytes to decide which
 * parts it reads.
 */
#include "lyrics/lyric_time.h"

#include "base/numbers.h"
#include "lyrics/gb_bytes.h"
#include "lyrics/int32_wrap.h"

namespace mtv {
namespace {

constexpr auto npos = std::string_view::npos;

int32_t composeTime(int64_t hours, int64_t minutes, int64_t seconds, int64_t frac) {
    // Summing in 64 bits keeps large parts from overflowing before the wrap.
    return wrap32(hours * 3600000 + minutes * 60000 + seconds * 1000 + frac);
}

// Byte-wise comparison of a text's first two characters with a range.
bool firstTwoBetween(std::string_view text, std::string_view low, std::string_view high) {
    // For example, "5:30" has the head "5:", and ':' sorts after '9', so it lies above "59".
    const std::string_view head = text.substr(0, 2);
    return head >= low && head <= high;
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

int32_t ParseTime(std::string_view text) {
    text = trimControl(text);
    int64_t hours = 0, minutes = 0, seconds = 0, frac = 0;
    const size_t dot = text.find('.');
    // A point at position 0 is not taken as a fraction; ".5" gives 0.
    if (dot != npos && dot >= 1) {
        frac = requireInt32(text.substr(dot + 1));
        text = text.substr(0, dot);
    }
    const size_t colon = text.find(':');
    // Without a colon, the text left before the point is dropped, so "12.5" gives 5.
    if (colon != npos && colon >= 1) {
        const std::string_view rest = text.substr(colon + 1);
        const size_t second = rest.find(':');
        if (second != npos && second >= 1) {
            hours = requireInt32(text.substr(0, colon));
            minutes = requireInt32(rest.substr(0, second));
            seconds = requireInt32(rest.substr(second + 1));
        } else {
            minutes = requireInt32(text.substr(0, colon));
            seconds = requireInt32(rest);
        }
    }
    return composeTime(hours, minutes, seconds, frac);
}

int32_t LrcTimeToMs(std::string_view text) {
    int64_t hours = 0, minutes = 0, seconds = 0, frac = 0;
    const size_t dot = text.find('.');
    if (dot != npos) {
        const std::string_view fraction = trimBlanks(text.substr(dot + 1));
        // "05" gives 50 ms, "5" gives 5 ms and "500" gives 500 ms.
        frac = int64_t(requireInt32(fraction)) * (fraction.size() == 2 ? 10 : 1);
    }
    size_t colon = text.find(':');
    // Hours count only when a second colon follows. In "01:02:03.5" the hours are 1 and the text
    // becomes "02:03.5"; otherwise the hours go back to 0 and the whole text is read as minutes
    // and seconds.
    if (colon != npos && firstTwoBetween(text, "00", "24")) {
        hours = requireInt32(text.substr(0, colon));
        const std::string_view rest = text.substr(colon + 1);
        if (rest.find(':') != npos) {
            text = rest;
        } else {
            hours = 0;
        }
    }
    colon = text.find(':');
    if (colon != npos && firstTwoBetween(text, "00", "59")) {
        // Seconds come from the two characters after the colon, so "01:30.25" gives 60000 + 30000
        // + 250 = 90250.
        seconds = requireInt32(slice(text, colon + 1, 2));
        minutes = requireInt32(text.substr(0, colon));
    }
    return composeTime(hours, minutes, seconds, frac);
}

}  // namespace mtv
