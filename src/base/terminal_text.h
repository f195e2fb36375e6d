#pragma once
// Texts from files (lyrics, paths, tags) on their way to a terminal: a stray
// control byte there can move the cursor or recolour the screen, and a byte
// that is no UTF-8 shows as garbage or breaks the reader of the output.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mtv {

// U+FFFD, shown in place of what cannot be shown.
inline constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";

struct Utf8Char {
    char32_t code;
    size_t length;
};

// The well-formed UTF-8 character starting at `i`; nothing for a byte that
// does not start one (a cut-off sequence, an overlong form, a surrogate or a
// value beyond U+10FFFF).
std::optional<Utf8Char> utf8CharAt(std::string_view text, size_t i);

// C0 controls, DEL and the C1 controls (U+0080..U+009F, which some terminals
// take as escape sequences).
inline bool isControlCharacter(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// `text` with every ill-formed byte and every control character except the
// line feed replaced by U+FFFD.
std::string terminalText(std::string_view text);

}  // namespace mtv
