/*
 * Builds Windows metafiles byte by byte for the tests. putWord and putLong write little-endian
 * fields, and MetafileBuilder collects the records in records_. placeable adds the placeable
 * header, the standard header and the end record to a copy, so one builder can be wrapped more
 * than once. The free functions chain record calls into whole drawings, and bitmapMetafile wraps a
 * hand-written 2 x 2 bitmap in a pattern brush record or a stretched bitmap record.
 */
#include "support/metafiles.h"

namespace mtv::test {

// Only the low 16 bits are kept, so a negative value goes in as its two's complement: -51 becomes
// the bytes CD FF.
void putWord(std::string& out, int value) {
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}
// The low word comes first, so 0x00CC0020 is written as 20 00 CC 00.
void putLong(std::string& out, uint32_t value) {
    putWord(out, int(value & 0xFFFF));
    putWord(out, int(value >> 16));
}

// Each int becomes one 16-bit parameter word, in the order given.
MetafileBuilder& MetafileBuilder::record(int function, std::initializer_list<int> words) {
    std::string parameters;
    for (int w : words) putWord(parameters, w);
    return record(function, parameters);
}

// The size counts 16-bit words: 2 for the size field, 1 for the function, then the parameters. An
// odd number of raw bytes gets one zero byte so that it fills whole words. For example, 4
// parameter words give a size of 7 and a record of 14 bytes.
MetafileBuilder& MetafileBuilder::record(int function, const std::string& parameters) {
    const std::string padded = parameters.size() % 2 ? parameters + '\0' : parameters;
    putLong(records_, uint32_t(3 + padded.size() / 2));
    putWord(records_, function);
    records_ += padded;
    return *this;
}

// records_ itself is left alone; the end record (size 3, function 0) is added only to the copy.
std::string MetafileBuilder::placeable(int width, int height, int unitsPerInch) const {
    std::string records = records_;
    putLong(records, 3);  // the end record
    putWord(records, 0);

    std::string out;
    // The ten words from the key through the reserved long are XORed into the checksum that
    // follows them.
    putLong(out, 0x9AC6CDD7);
    // The handle and the bounding box's left and top are zero, so the box runs from (0, 0) to
    // (width, height).
    for (int w : {0, 0, 0, width, height, unitsPerInch}) putWord(out, w);
    putLong(out, 0);
    int checksum = 0;
    for (size_t i = 0; i < out.size(); i += 2)
        checksum ^= uint8_t(out[i]) | (uint8_t(out[i + 1]) << 8);
    putWord(out, checksum);

    // These are the standard header fields: type, a header size of 9 words, version 0x0300, total
    // size, object count, largest record and a zero parameter count.
    putWord(out, 1);
    putWord(out, 9);
    putWord(out, 0x0300);
    // The 9-word header is 18 bytes, so records of 40 bytes give a size of (18 + 40) / 2 = 29
    // words.
    putLong(out, uint32_t((18 + records.size()) / 2));
    putWord(out, 8);
    putLong(out, 64);
    putWord(out, 0);
    return out + records;
}

std::string redLeftHalfMetafile() {
    MetafileBuilder wmf;
    // Parameters are listed in the order the records store them, last argument first, as the notes
    // show. Objects take slots 0, 1 and 2 in the order they are created, and the SelectObject
    // indexes name those slots.
    wmf.record(0x020B, {0, 0})                   // SetWindowOrg (y, x)
        .record(0x020C, {50, 100})               // SetWindowExt (y, x)
        .record(0x02FA, {5, 0, 0, 0, 0})         // CreatePenIndirect: null pen
        .record(0x012D, {0})                     // SelectObject pen
        .record(0x02FC, {0, 0xFFFF, 0x00FF, 0})  // CreateBrushIndirect: solid, white
        .record(0x012D, {1})                     // SelectObject brush
        .record(0x041B, {50, 100, 0, 0})         // Rectangle (bottom, right, top, left)
        .record(0x02FC, {0, 0x00FF, 0x0000, 0})  // CreateBrushIndirect: solid, red
        .record(0x012D, {2})                     // SelectObject brush
        .record(0x041B, {50, 50, 0, 0});
    return wmf.placeable(100, 50);
}

std::string clipArtMetafile(int shapes) {
    MetafileBuilder wmf;
    wmf.record(0x020B, {0, 0}).record(0x020C, {300, 400});
    wmf.record(0x02FA, {0, 1, 0, 0, 0}).record(0x012D, {0});  // a black pen
    for (int i = 0; i < shapes; ++i) {
        // Positions and sizes change from shape to shape. Shape 0 is a triangle at (0, 10), (10,
        // 10), (5, 0); shape 1 is an ellipse from (37, 53) with r = 17.
        const int x = (i * 37) % 360, y = (i * 53) % 260, r = 10 + (i * 7) % 30;
        wmf.record(0x02FC, {0, (i * 40) & 0xFFFF, (i * 13) & 0xFF, 0});  // solid brush
        wmf.record(0x012D, {1});                              // select it (object 1, freed below)
        if (i % 2) wmf.record(0x0418, {y + r, x + r, y, x});  // Ellipse (bottom, right, top, left)
        else wmf.record(0x0324, {3, x, y + r, x + r, y + r, x + r / 2, y});  // Polygon
        // Freeing the brush empties slot 1 again, so each new brush lands there while the pen
        // stays in slot 0.
        wmf.record(0x01F0, {1});                                             // DeleteObject
    }
    return wmf.placeable(400, 300);
}

std::string manyRectanglesMetafile(int count, int unitsPerInch) {
    MetafileBuilder wmf;
    // The window matches the 1000 x 1000 picture, so each rectangle spans nearly all of it.
    wmf.record(0x020B, {0, 0}).record(0x020C, {1000, 1000});
    // These are the same brush words as the red brush above. The brush is created as object 0 and
    // selected; no pen is created.
    wmf.record(0x02FC, {0, 0x00FF, 0, 0}).record(0x012D, {0});
    // Top and bottom shift by a few units so that the records are not all alike; rectangle 8, for
    // example, runs from top 3 to bottom 999.
    for (int i = 0; i < count; ++i) wmf.record(0x041B, {1000 - i % 7, 1000, i % 5, 0});
    return wmf.placeable(1000, 1000, unitsPerInch);
}

namespace {

// The destination rectangle of the stretched bitmap, in logical units; its width and height may be
// negative.
struct Placement {
    int x, y, width, height;
};

// The info header is always 40 bytes long whatever headerSize claims, so only the stated size
// differs from a normal bitmap.
std::string bitmapMetafile(BitmapRecord kind, uint32_t headerSize, Placement to) {
    std::string bitmap;
    putLong(bitmap, headerSize);
    putLong(bitmap, 2);  // width
    putLong(bitmap, 2);  // height
    putWord(bitmap, 1);  // planes
    putWord(bitmap, 24);
    // Compression, image size, the two resolutions and both colour counts, all zero.
    for (int i = 0; i < 6; ++i) putLong(bitmap, 0);
    // Each row holds 2 pixels of 3 bytes, padded to 8 bytes so that rows stay on 4-byte
    // boundaries.
    for (int row = 0; row < 2; ++row) bitmap += std::string("\x00\x00\xFF\x00\xFF\x00\x00\x00", 8);

    std::string parameters;
    if (kind == BitmapRecord::DibPatternBrush) {
        putWord(parameters, 5);  // BS_DIBPATTERNPT
        putWord(parameters, 0);  // DIB_RGB_COLORS
    } else {
        putLong(parameters, 0x00CC0020);  // SRCCOPY
        putWord(parameters, 0);
        // Source height, width, y and x, then destination height, width, y and x, last field
        // first: the whole 2 x 2 bitmap goes to the placement.
        for (int w : {2, 2, 0, 0, to.height, to.width, to.y, to.x}) putWord(parameters, w);
    }
    MetafileBuilder wmf;
    wmf.record(0x020B, {0, 0}).record(0x020C, {50, 50});
    // The enum value is the record's function number.
    wmf.record(int(kind), parameters + bitmap);
    // The brush record creates object 0. Selecting it and filling the whole 50 x 50 window is what
    // makes the pattern get drawn.
    if (kind == BitmapRecord::DibPatternBrush)
        wmf.record(0x012D, {0}).record(0x041B, {50, 50, 0, 0});
    return wmf.placeable(50, 50);
}

}  // namespace

std::string bitmapRecordMetafile(BitmapRecord kind, uint32_t headerSize) {
    return bitmapMetafile(kind, headerSize, {0, 0, 50, 50});
}

std::string mirroredBitmapMetafile() {
    // A destination at x = y = -1 with a negative width and height.
    return bitmapMetafile(BitmapRecord::StretchDib, 40, {-1, -1, -51, -53});
}

}  // namespace mtv::test
