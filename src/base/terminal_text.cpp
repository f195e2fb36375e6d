/*
 * Decodes UTF-8 one character at a time and uses that to make text fit for a terminal, putting one
 * U+FFFD in place of each bad byte or control character.
 */
#include "base/terminal_text.h"

namespace mtv {
namespace {

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

std::optional<Utf8Char> utf8CharAt(std::string_view text, size_t i) {
    // i must be below text.size(), because the lead byte is read before any length check.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return Utf8Char{lead, 1};
    size_t length;
    char32_t code, least;
    // Leads C0 and C1 could only start overlong forms, and F5 and above only values past U+10FFFF,
    // so all of them are refused at once.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() - i < length) return std::nullopt;
    for (size_t k = 1; k < length; ++k) {
        if (!isContinuation(byte(k))) return std::nullopt;
        code = (code << 6) | (byte(k) & 0x3F);
    }
    // least catches overlong forms, since E0 80 80 decodes to 0. The range test catches
    // surrogates, such as ED A0 80 giving D800, and F4 90 80 80, which is 0x110000.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    return Utf8Char{code, length};
}

std::string terminalText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = utf8CharAt(text, i);
        if (!c) {
            out += ReplacementCharacter;
            ++i;
            continue;
        }
        // Tab and carriage return are replaced too; only the line feed is kept.
        if (isControlCharacter(c->code) && c->code != '\n') out += ReplacementCharacter;
        else out.append(text.substr(i, c->length));
        i += c->length;
    }
    return out;
}

}  // namespace mtv
