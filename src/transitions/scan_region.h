#pragma once
// Regions of a picture as sorted, non-overlapping pixel spans per row, and the
// builder that turns rectangles, polygons (winding rule), ellipses and rounded
// rectangles into one region in a single step. A clip reveal then costs one
// block copy per span.
#include <QImage>
#include <QPoint>
#include <cstdint>
#include <span>
#include <vector>

namespace mtv {

// The pixels x0 ... x1-1 of one row.
struct Span {
    int x0, x1;
    bool operator==(const Span&) const = default;
};

// A set of pixels of a width x height frame; shapes are clipped to the frame
// when built, which changes nothing since drawing outside it is dropped anyway.
class ScanRegion {
public:
    ScanRegion() = default;
    ScanRegion(int width, int height);  // empty
    static ScanRegion whole(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isEmpty() const { return spans_.empty(); }
    std::span<const Span> row(int y) const;
    bool contains(int x, int y) const;
    int64_t area() const;

    ScanRegion united(const ScanRegion& other) const;
    ScanRegion xored(const ScanRegion& other) const;
    ScanRegion intersected(const ScanRegion& other) const;

    // The clip reveal: src is copied onto dst inside the region, one block
    // copy per span; dst keeps its pixels elsewhere.
    void copyThrough(QImage& dst, const QImage& src) const;

private:
    friend class RegionBuilder;
    template <typename Keep>
    ScanRegion combined(const ScanRegion& other, Keep keep) const;

    int width_ = 0, height_ = 0;
    std::vector<uint32_t> rowStart_;  // height_ + 1 offsets into spans_
    std::vector<Span> spans_;
};

// Collects shapes of a width x height frame and builds their union at once.
// Rectangles are (left, top, right, bottom), right and bottom exclusive; an
// empty or inverted rectangle adds nothing. A pixel belongs to a polygon,
// ellipse or rounded rectangle when its centre lies inside it.
class RegionBuilder {
public:
    RegionBuilder(int width, int height) : width_(width), height_(height) {}

    void addRect(int left, int top, int right, int bottom);
    // The polygon through the points, closed, filled by the winding rule.
    void addPolygon(std::span<const QPoint> points);
    // The ellipse inscribed in the rectangle.
    void addEllipse(int left, int top, int right, int bottom);
    // A rectangle whose corners are quarters of an ellipse ew wide and eh
    // high, each limited to the rectangle's own width and height.
    void addRoundRect(int left, int top, int right, int bottom, int ew, int eh);

    ScanRegion build() const;

private:
    struct Piece {
        int y, x0, x1;
    };
    struct Rect {
        int x0, y0, x1, y1;
    };
    // Adds the pixels whose centres lie in [from, to) on row y.
    void addCentres(int y, double from, double to);
    // Sorts and merges row pieces, row by row.
    ScanRegion fromPieces(std::vector<Piece> pieces) const;
    // Sweeps the rectangles down the frame, keeping a coverage count per
    // column: the cost follows their widths, not their heights, which is what
    // tall narrow strips need.
    ScanRegion sweepRects() const;
    // Paints every piece and rectangle into a coverage mask of the frame and
    // reads the runs back: for many overlapping pieces, where sorting them
    // would cost more than painting them.
    ScanRegion paintAll() const;
    // Appends the runs as row y of the region (rows come in order).
    static void appendRuns(ScanRegion& region, int y, const std::vector<Span>& runs);

    int width_, height_;
    std::vector<Piece> pieces_;
    std::vector<Rect> rects_;  // clipped to the frame, never empty
    int64_t rectRows_ = 0, rectColumns_ = 0;
};

}  // namespace mtv
