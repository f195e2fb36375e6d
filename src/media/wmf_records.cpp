#include "media/wmf_records.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace mtv::media {
namespace {

constexpr size_t kPlaceableSize = 22;
constexpr size_t kHeaderSize = 18;
constexpr size_t kRecordHead = 6;  // size in words (4 bytes), function (2 bytes)

class Bytes {
public:
    explicit Bytes(std::string_view bytes) : bytes_(bytes) {}
    size_t size() const { return bytes_.size(); }
    uint32_t u16(size_t at) const { return byte(at) | byte(at + 1) << 8; }
    uint32_t u32(size_t at) const { return u16(at) | u16(at + 2) << 16; }
    int32_t i32(size_t at) const { return int32_t(u32(at)); }

private:
    uint32_t byte(size_t at) const { return static_cast<unsigned char>(bytes_[at]); }
    std::string_view bytes_;
};

// Where the device-independent bitmap starts inside a record (from the
// record's start), 0 when the record carries none.
size_t bitmapOffset(uint32_t function, uint32_t words) {
    switch (function) {
    case 0x0142:  // META_DIBCREATEPATTERNBRUSH: style, colour usage
        return kRecordHead + 4;
    case 0x0F43:  // META_STRETCHDIB: raster op, colour usage, eight coordinates
        return kRecordHead + 22;
    case 0x0D33:  // META_SETDIBTODEV: nine words
        return kRecordHead + 18;
    // The blits carry a bitmap only when the record is longer than the
    // bitmap-less form.
    case 0x0940:  // META_DIBBITBLT
        return words != (function >> 8) + 3 ? kRecordHead + 16 : 0;
    case 0x0B41:  // META_DIBSTRETCHBLT
        return words != (function >> 8) + 3 ? kRecordHead + 20 : 0;
    default:
        return 0;
    }
}

// The info headers libwmf reads safely: the core header (12 bytes, 16-bit
// sizes) and BITMAPINFOHEADER with its V4 and V5 extensions, each with a
// size, planes and bit depth it can use. libwmf divides by a height of 0 and
// loops forever on any other header size.
bool readableBitmapHeader(const Bytes& in, size_t at, size_t end) {
    if (at + 12 > end) return false;
    const uint32_t headerSize = in.u32(at);
    int64_t width = 0, height = 0;
    uint32_t planes = 0, bits = 0;
    if (headerSize == 12) {
        width = in.u16(at + 4);
        height = in.u16(at + 6);
        planes = in.u16(at + 8);
        bits = in.u16(at + 10);
    } else if (headerSize == 40 || headerSize == 108 || headerSize == 124) {
        if (at + headerSize > end) return false;
        width = in.i32(at + 4);
        height = std::abs(int64_t(in.i32(at + 8)));
        planes = in.u16(at + 12);
        bits = in.u16(at + 14);
    } else {
        return false;
    }
    if (width <= 0 || height <= 0 || planes != 1) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    // libwmf allocates the stated size before reading the pixels: a forged
    // one costs memory and time without a pixel behind it.
    constexpr int64_t kMaxBitmapPixels = int64_t(1) << 24;
    if (width * height > kMaxBitmapPixels) return false;
    const uint32_t compression = headerSize == 12 ? 0 : in.u32(at + 16);
    // The colour table: as many entries as stated, at most 256, all of them
    // in the record (the count is allocated as it stands).
    const int64_t statedColours = headerSize == 12 ? 0 : in.u32(at + 32);
    if (statedColours > 256) return false;
    const int64_t colours = statedColours ? statedColours : bits <= 8 ? int64_t(1) << bits : 0;
    const int64_t colourBytes = colours * (headerSize == 12 ? 3 : 4);
    const int64_t room = int64_t(end - at - headerSize) - colourBytes;
    if (room < 0) return false;
    const int64_t rowBytes = (width * bits + 31) / 32 * 4;
    return compression != 0 || rowBytes * height <= room;
}

}  // namespace

bool looksLikeWmf(std::string_view bytes) {
    if (bytes.size() < kHeaderSize) return false;
    static constexpr unsigned char placeable[] = {0xD7, 0xCD, 0xC6, 0x9A};
    if (std::memcmp(bytes.data(), placeable, 4) == 0) return true;
    // A plain metafile: type 1 (memory) or 2 (disk), header of 9 words,
    // version 0x0100 or 0x0300.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    return (byte(0) == 1 || byte(0) == 2) && byte(1) == 0 && byte(2) == 9 && byte(3) == 0 &&
           byte(4) == 0 && (byte(5) == 1 || byte(5) == 3);
}

std::optional<WmfRecords> scanWmfRecords(std::string_view bytes) {
    if (!looksLikeWmf(bytes)) return std::nullopt;
    const Bytes in(bytes);
    const bool placeable = in.u32(0) == 0x9AC6CDD7u;
    WmfRecords found;
    const size_t header = placeable ? kPlaceableSize : 0;
    // libwmf allocates the largest record's size, in words, before reading
    // any: a forged one asks for gigabytes.
    if (header + kHeaderSize > in.size() || in.u32(header + 12) > in.size() / 2)
        found.damagedHeader = true;
    size_t at = header + kHeaderSize;
    while (at + kRecordHead <= in.size()) {
        const uint32_t words = in.u32(at), function = in.u16(at + 4);
        if (words < 3 || words > (in.size() - at) / 2) break;
        // libwmf ends at an end record of the proper size only, and reads on
        // past any other.
        if (function == 0 && words == 3) break;
        const size_t end = at + size_t(words) * 2;
        if (const size_t offset = bitmapOffset(function, words))
            if (!readableBitmapHeader(in, at + offset, end)) found.unreadableBitmap = true;
        ++found.count;
        at = end;
    }
    return found;
}

}  // namespace mtv::media
