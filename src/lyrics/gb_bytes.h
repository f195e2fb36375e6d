#pragma once
// Searching GB18030 bytes. The lyric formats split texts by bytes, but a
// bracket byte can also be the second byte of a double-byte character ("[" and
// "]" are both valid trail bytes); such a byte is never taken for a bracket.
#include <cstddef>
#include <string_view>

namespace mtv {

// How many bytes the GB18030 character starting at `i` takes (1, 2 or 4); a
// malformed or cut-off sequence counts as one byte.
size_t gbCharLength(std::string_view text, size_t i);

// The first position where the single-byte character `c` stands as a character
// of its own, or npos. `text` must begin at a character boundary.
size_t gbFindChar(std::string_view text, char c);

// text.substr(pos, count) that never throws: a position past the end gives "".
inline std::string_view slice(std::string_view text, size_t pos,
                              size_t count = std::string_view::npos) {
    return pos >= text.size() ? std::string_view() : text.substr(pos, count);
}

}  // namespace mtv
