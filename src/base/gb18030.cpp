/*
 * Converts texts between UTF-8 and GB18030 with iconv and checks whether a text is valid GB18030.
 * Bytes the source charset cannot read are replaced rather than causing a failure. Pure ASCII
 * texts skip iconv, since their bytes are the same in both encodings. The remaining helpers move
 * between these byte strings, QString and filesystem paths.
 */
#include "base/gb18030.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace mtv {
namespace {

// One conversion with iconv; on a byte sequence the source charset cannot
// read, `replacement` is written and one byte is skipped.
std::string convert(const char* to, const char* from, std::string_view input,
                    std::string_view replacement) {
    // An unavailable charset pair throws std::runtime_error, not mtv::Error.
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1))
        throw std::runtime_error(std::string("无法把文字从 ") + from + " 转换为 " + to);
    std::string out;
    out.reserve(input.size() * 2);
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char buffer[4096];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, size_t(outPtr - buffer));
        if (rc == size_t(-1)) {
            // E2BIG only means the 4096-byte buffer is full; what it holds has been appended, so
            // the loop goes on with the rest of the input.
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL (a sequence cut off at the end): skip one byte.
            out.append(replacement);
            ++in;
            --inLeft;
            // Resets the conversion state so the byte after the skipped one starts fresh.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    // A null input asks iconv to write any pending shift sequence, which is flushed here before
    // closing.
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer, size_t(outPtr - buffer));
    iconv_close(cd);
    return out;
}

bool isAscii(std::string_view text) {
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
}

}  // namespace

std::string utf8ToGb(std::string_view utf8) {
    if (isAscii(utf8)) return std::string(utf8);
    return convert("GB18030", "UTF-8", utf8, "?");
}

std::string gbToUtf8(std::string_view gb) {
    if (isAscii(gb)) return std::string(gb);
    return convert("UTF-8", "GB18030", gb, "\xEF\xBF\xBD");
}

bool isValidGb(std::string_view gb) {
    if (isAscii(gb)) return true;
    iconv_t cd = iconv_open("UTF-8", "GB18030");
    if (cd == iconv_t(-1)) return false;
    char* in = const_cast<char*>(gb.data());
    size_t inLeft = gb.size();
    char buffer[4096];
    bool ok = true;
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        // The output is thrown away; any failure other than a full buffer makes the text invalid,
        // and that includes a sequence cut off at the end.
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == size_t(-1) && errno != E2BIG) {
            ok = false;
            break;
        }
    }
    iconv_close(cd);
    return ok;
}

QString qStringFromGb(std::string_view gb) { return qs(gbToUtf8(gb)); }

std::string gbFromQString(const QString& text) { return utf8ToGb(u8(text)); }

std::filesystem::path pathFromUtf8(std::string_view utf8) {
    // A char8_t source marks the bytes as UTF-8 for the path.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8FromPath(const std::filesystem::path& path) {
    const std::u8string s = path.u8string();
    return std::string(s.begin(), s.end());
}

}  // namespace mtv
