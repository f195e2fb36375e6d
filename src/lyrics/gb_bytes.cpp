/*
 * Steps through GB18030 bytes one character at a time: gbCharLength reads the lead byte and its
 * followers, and gbFindChar advances by those lengths, so it only ever compares bytes that begin a
 * character.
 */
#include "lyrics/gb_bytes.h"

namespace mtv {
namespace {

bool inRange(unsigned char c, unsigned char low, unsigned char high) {
    return c >= low && c <= high;
}

}  // namespace

size_t gbCharLength(std::string_view text, size_t i) {
    const auto at = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    // Lead bytes outside 0x81..0xFE, and a lead byte with nothing after it, count as one byte.
    if (i >= text.size() || !inRange(at(i), 0x81, 0xFE) || i + 1 >= text.size()) return 1;
    const unsigned char second = at(i + 1);
    if (inRange(second, 0x40, 0xFE) && second != 0x7F) return 2;
    // Four-byte form: lead, digit, lead, digit; for example 0x81 0x30 0x81 0x30 gives 4.
    if (inRange(second, 0x30, 0x39) && i + 3 < text.size() && inRange(at(i + 2), 0x81, 0xFE) &&
        inRange(at(i + 3), 0x30, 0x39))
        return 4;
    return 1;
}

size_t gbFindChar(std::string_view text, char c) {
    for (size_t i = 0; i < text.size(); i += gbCharLength(text, i))
        if (text[i] == c) return i;
    return std::string_view::npos;
}

}  // namespace mtv
