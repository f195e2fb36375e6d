/*
 * Turns lyric files into GB18030 text and then into rows. Bytes from readFileBytes go through
 * lyricTextAsGb, which picks the encoding by byte-order mark or, without one, by whether the bytes
 * are strict UTF-8 that is not plain ASCII. KSC text is then filtered to its ".add(" lines with
 * their file line numbers. LRC text goes to readLrcDocument. LyricKindOf classifies a path by its
 * extension alone.
 */
#include "lyrics/lyric_files.h"

#include "base/error.h"
#include "base/gb18030.h"
#include "base/text_lines.h"

#include <QString>
#include <algorithm>
#include <cctype>
#include <filesystem>

namespace mtv {
namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
    // substr clamps to the text's length, so a text shorter than the prefix simply compares
    // unequal.
    return text.substr(0, prefix.size()) == prefix;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
bool isUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        size_t length;
        // The narrowed second-byte ranges reject overlong forms (E0, F0), UTF-16 surrogates (ED)
        // and code points past U+10FFFF (F4); C0, C1, F5 and above never start a character.
        unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
        if (c < 0x80) length = 1;
        else if (c >= 0xC2 && c <= 0xDF) length = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else return false;
        // A character cut off by the end of the text fails the whole check.
        if (i + length > n) return false;
        for (size_t k = 1; k < length; ++k) {
            const unsigned char lo = k == 1 ? low : 0x80, hi = k == 1 ? high : 0xBF;
            if (p[i + k] < lo || p[i + k] > hi) return false;
        }
        i += length;
    }
    return true;
}

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string utf16AsGb(std::string_view bytes, bool bigEndian) {
    // An odd trailing byte is dropped because the unit count rounds down; e.g. bytes 0x2D 0x4E
    // read little-endian give the unit 0x4E2D.
    std::u16string units(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]),
                   second = static_cast<unsigned char>(bytes[2 * i + 1]);
        units[i] = char16_t(bigEndian ? (first << 8 | second) : (second << 8 | first));
    }
    return gbFromQString(QString::fromUtf16(units.data(), qsizetype(units.size())));
}

}  // namespace

int LyricKindOf(std::string_view path) {
    if (path.empty()) return LyricKindNone;
    const size_t dot = path.rfind('.');
    // Without a dot the extension is empty, giving none; "x.lrc.bak" gives ".BAK", also none.
    std::string ext(dot == std::string_view::npos ? std::string_view() : path.substr(dot));
    for (auto& c : ext) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (ext == ".LRC") return LyricKindLrc;
    if (ext == ".KSC") return LyricKindKsc;
    return LyricKindNone;
}

std::string lyricTextAsGb(std::string_view bytes) {
    if (startsWith(bytes, "\xEF\xBB\xBF")) return utf8ToGb(bytes.substr(3));
    if (startsWith(bytes, "\xFF\xFE")) return utf16AsGb(bytes.substr(2), false);
    if (startsWith(bytes, "\xFE\xFF")) return utf16AsGb(bytes.substr(2), true);
    // Chinese text in GBK is practically never well-formed UTF-8 as a whole.
    if (!isAscii(bytes) && isUtf8(bytes)) return utf8ToGb(bytes);
    return std::string(bytes);
}

std::vector<KscLine> kscLinesOf(std::string_view gbText) {
    std::vector<KscLine> lines;
    const Lines all = splitLines(gbText);
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].find(".add(") != std::string::npos) lines.push_back({all[i], int(i) + 1});
    return lines;
}

bool LoadKscLines(const std::string& path, std::vector<KscLine>& lines) {
    const std::filesystem::path file = pathFromUtf8(path);
    std::error_code error;
    // Existence is checked first so that a missing file leaves `lines` untouched and gives false;
    // any failure after that comes from reading.
    if (!std::filesystem::exists(file, error)) return false;
    lines = kscLinesOf(lyricTextAsGb(readFileBytes(file, LineFileMaxBytes)));
    return true;
}

LrcDocument LoadLrcTable(const std::string& path) {
    // A pipe or a device named like a lyric file is refused, never waited on.
    const std::string text = lyricTextAsGb(readFileBytes(pathFromUtf8(path), LineFileMaxBytes));
    try {
        return readLrcDocument(text);
    } catch (const ConversionError& e) {
        // Rethrown with the file's path worked into the message by lyricFileError.
        throw ConversionError(lyricFileError(path, e.what()));
    }
}

}  // namespace mtv
