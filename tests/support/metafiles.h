#pragma once
// Windows metafiles built in code, for the tests, the benchmark and the fuzz
// seeds: a normal drawing, and the forged ones that crash, hang or drag out
// libwmf.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace mtv::test {

// Little-endian 16- and 32-bit fields, as metafiles and bitmaps keep them.
void putWord(std::string& out, int value);
void putLong(std::string& out, uint32_t value);

// Records appended one by one; `placeable` wraps them in the placeable
// header, the metafile header and the end record.
class MetafileBuilder {
public:
    MetafileBuilder& record(int function, std::initializer_list<int> words);
    // A record whose parameters are raw bytes (a bitmap).
    MetafileBuilder& record(int function, const std::string& parameters);
    // A picture of width x height units at `unitsPerInch`.
    std::string placeable(int width, int height, int unitsPerInch = 96) const;

private:
    std::string records_;
};

// A 100 x 50 metafile at 96 units per inch, drawn without a pen: a white
// rectangle over the whole, a red one over its left half.
std::string redLeftHalfMetafile();

// Clip art as drawing programs export it: a 400 x 300 picture of `shapes`
// filled polygons and ellipses in changing colours.
std::string clipArtMetafile(int shapes);

// `count` filled rectangles, each over the whole 1000 x 1000 units picture;
// at the 24 units per inch given by default that is 4000 x 4000 pixels, near
// the raster cap (1000 of them make a 14 KB file libwmf takes minutes on).
std::string manyRectanglesMetafile(int count, int unitsPerInch = 24);

// Records that carry a device-independent bitmap.
enum class BitmapRecord { DibPatternBrush = 0x0142, StretchDib = 0x0F43 };

// A small drawing whose record holds a 2 x 2 bitmap with 24-bit pixels whose
// info header states `headerSize` (40 is the normal one). A 12-byte claim in
// a pattern brush crashes libwmf (read as a core header, the height is 0);
// 0, 1, 5, 15 or 39 make it loop forever in either record.
std::string bitmapRecordMetafile(BitmapRecord kind, uint32_t headerSize);

// A sound stretched bitmap drawn mirrored, at (-1, -1) with a size of
// -51 x -53: libwmf's drawing of it never ends (found by fuzzing).
std::string mirroredBitmapMetafile();

}  // namespace mtv::test
