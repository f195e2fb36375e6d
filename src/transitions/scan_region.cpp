/*
 * Holds pixel sets as sorted, non-overlapping spans per row, stored flat in spans_. Row y's spans
 * are spans_[rowStart_[y], rowStart_[y + 1]). combined walks two such regions edge by edge to form
 * union, xor and intersection, and copyThrough copies picture pixels along each span.
 * RegionBuilder clips rectangles and collects them whole, and turns polygons and rounded
 * rectangles into row pieces through addCentres. build() then picks one of three constructions
 * from a cost estimate: merging sorted pieces, sweeping rectangle coverage down the frame, or
 * painting a byte mask.
 */
#include "transitions/scan_region.h"

#include "transitions/pixel_rows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mtv {

// Negative sizes become 0. The all-zero offsets make every row empty.
ScanRegion::ScanRegion(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), rowStart_(size_t(height_) + 1, 0) {}

// Building through a RegionBuilder clips the rectangle, so a zero or negative size gives an empty
// region.
ScanRegion ScanRegion::whole(int width, int height) {
    RegionBuilder builder(width, height);
    builder.addRect(0, 0, width, height);
    return builder.build();
}

std::span<const Span> ScanRegion::row(int y) const {
    // Rows outside the frame read as empty. This lets combined walk past the end of the shorter
    // region.
    if (y < 0 || y >= height_) return {};
    return std::span<const Span>(spans_).subspan(rowStart_[size_t(y)],
                                                 rowStart_[size_t(y) + 1] - rowStart_[size_t(y)]);
}

bool ScanRegion::contains(int x, int y) const {
    for (const Span& s : row(y))
        if (x >= s.x0 && x < s.x1) return true;
    return false;
}

// Summed in 64 bits, since width times height can exceed an int.
int64_t ScanRegion::area() const {
    int64_t total = 0;
    for (const Span& s : spans_) total += s.x1 - s.x0;
    return total;
}

template <typename Keep>
ScanRegion ScanRegion::combined(const ScanRegion& other, Keep keep) const {
    // The result takes the larger width and height of the two, so rows present in only one region
    // are combined with an empty row.
    ScanRegion result(std::max(width_, other.width_), std::max(height_, other.height_));
    for (int y = 0; y < result.height_; ++y) {
        const std::span<const Span> a = row(y), b = other.row(y);
        // Walk the span edges of both rows in order; the result is on
        // wherever keep(inside a, inside b) holds.
        size_t ia = 0, ib = 0;  // edge indices: span i / 2, its start when even
        auto edge = [](std::span<const Span> spans, size_t i) {
            return i % 2 ? spans[i / 2].x1 : spans[i / 2].x0;
        };
        // Every keep used here is false for (outside, outside). A row therefore starts off, and no
        // span is left open after the last edge.
        bool on = false;
        int start = 0;
        while (ia < 2 * a.size() || ib < 2 * b.size()) {
            // The loop condition leaves at least one row with edges, so the sentinel is always
            // replaced or beaten by a real edge.
            int x = INT32_MAX;
            if (ia < 2 * a.size()) x = edge(a, ia);
            if (ib < 2 * b.size()) x = std::min(x, edge(b, ib));
            while (ia < 2 * a.size() && edge(a, ia) == x) ++ia;
            while (ib < 2 * b.size() && edge(b, ib) == x) ++ib;
            // All edges at x are consumed before the test, so an odd index means x lies inside a
            // span of that row. For xor, [2,6) against [4,8) turns on at 2, off at 4, on at 6 and
            // off at 8, giving [2,4) and [6,8).
            const bool now = keep(ia % 2 == 1, ib % 2 == 1);
            if (now && !on) start = x;
            // Zero-width spans are dropped.
            if (!now && on && x > start) result.spans_.push_back({start, x});
            on = now;
        }
        result.rowStart_[size_t(y) + 1] = uint32_t(result.spans_.size());
    }
    return result;
}

ScanRegion ScanRegion::united(const ScanRegion& other) const {
    return combined(other, [](bool a, bool b) { return a || b; });
}
ScanRegion ScanRegion::xored(const ScanRegion& other) const {
    return combined(other, [](bool a, bool b) { return a != b; });
}
ScanRegion ScanRegion::intersected(const ScanRegion& other) const {
    return combined(other, [](bool a, bool b) { return a && b; });
}

void ScanRegion::copyThrough(QImage& dst, const QImage& src) const {
    // Both pictures are read as 32-bit pixel rows, so each needs a four-byte pixel format such as
    // Format_RGB32.
    if (isEmpty()) return;
    const int rows = std::min({height_, dst.height(), src.height()});
    const int limit = std::min(dst.width(), src.width());
    const PixelRows out = pixelRows(dst);
    const ConstPixelRows in = pixelRows(src);
    for (int y = 0; y < rows; ++y) {
        uint32_t* target = out.row(y);
        const uint32_t* source = in.row(y);
        for (const Span& s : row(y)) {
            // x1 is clipped to the narrower picture. A span starting at or past that limit gets x1
            // <= x0 and copies nothing.
            const int x1 = std::min(s.x1, limit);
            if (x1 - s.x0 > 8) {
                std::memcpy(target + s.x0, source + s.x0, size_t(x1 - s.x0) * 4);
            } else {
                for (int x = s.x0; x < x1; ++x) target[x] = source[x];  // short spans: no call
            }
        }
    }
}

// ---------------------------------------------------------------- builder --

void RegionBuilder::addCentres(int y, double from, double to) {
    if (y < 0 || y >= height_) return;
    // x0 is the first pixel whose centre x + 0.5 is at least from: from = 2.5 gives 2, and from =
    // 2.6 gives 3. x1 is the first pixel past the range, so to = 5.5 leaves out pixel 5.
    const int x0 = std::max(0, int(std::ceil(from - 0.5)));
    const int x1 = std::min(width_, int(std::ceil(to - 0.5)));
    if (x0 < x1) pieces_.push_back({y, x0, x1});
}

void RegionBuilder::addRect(int left, int top, int right, int bottom) {
    const int x0 = std::max(left, 0), x1 = std::min(right, width_);
    const int y0 = std::max(top, 0), y1 = std::min(bottom, height_);
    if (x0 >= x1 || y0 >= y1) return;
    rects_.push_back({x0, y0, x1, y1});
    // The row and column totals feed build()'s cost estimate: rectRows_ sums heights and
    // rectColumns_ sums widths.
    rectRows_ += y1 - y0;
    rectColumns_ += x1 - x0;
}

void RegionBuilder::addPolygon(std::span<const QPoint> points) {
    if (points.size() < 3) return;
    int top = points[0].y(), bottom = top;
    for (const QPoint& p : points) top = std::min(top, p.y()), bottom = std::max(bottom, p.y());
    top = std::max(top, 0);
    // Only rows whose centre lies between the lowest and highest vertex can meet an edge.
    bottom = std::min(bottom, height_);
    struct Crossing {
        double x;
        int direction;
    };
    std::vector<Crossing> crossings;
    for (int y = top; y < bottom; ++y) {
        const double yc = y + 0.5;  // vertices lie on whole rows, so never on yc
        crossings.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const QPoint& a = points[i];
            const QPoint& b = points[(i + 1) % points.size()];
            // This skips edges that do not straddle the row centre, horizontal edges included. A
            // straddling edge has b.y() != a.y(), so the division below is never by zero.
            if ((a.y() < yc) == (b.y() < yc)) continue;
            const double x = a.x() + (yc - a.y()) * double(b.x() - a.x()) / double(b.y() - a.y());
            crossings.push_back({x, b.y() > a.y() ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
        // Nonzero winding rule: a run opens when the count leaves zero and closes when it returns
        // to zero. A pentagram's inner pentagon has winding 2 and stays filled.
        int winding = 0;
        double start = 0;
        for (const Crossing& c : crossings) {
            const int before = winding;
            winding += c.direction;
            if (before == 0 && winding != 0) start = c.x;
            else if (before != 0 && winding == 0) addCentres(y, start, c.x);
        }
    }
}

void RegionBuilder::addEllipse(int left, int top, int right, int bottom) {
    // Corners as large as the rectangle itself leave only the inscribed ellipse.
    addRoundRect(left, top, right, bottom, right - left, bottom - top);
}

void RegionBuilder::addRoundRect(int left, int top, int right, int bottom, int ew, int eh) {
    if (right <= left || bottom <= top) return;
    // The corner sizes are clamped to the rectangle, and a zero size in either direction gives a
    // plain rectangle.
    ew = std::clamp(ew, 0, right - left);
    eh = std::clamp(eh, 0, bottom - top);
    if (ew == 0 || eh == 0) return addRect(left, top, right, bottom);
    const double a = ew / 2.0, b = eh / 2.0;
    const int y0 = std::max(top, 0), y1 = std::min(bottom, height_);
    for (int y = y0; y < y1; ++y) {
        const double yc = y + 0.5;
        double dy = 0;
        // dy is how far the row centre reaches into the top or bottom corner band, each b rows
        // deep. Zero means a middle row, which is filled to full width.
        if (yc < top + b) dy = top + b - yc;
        else if (yc > bottom - b) dy = yc - (bottom - b);
        if (dy <= 0) {
            addCentres(y, left, right);
            continue;
        }
        if (dy >= b) continue;
        // The half-width of the corner ellipse at that height. For a 100 x 50 box with a = b = 10,
        // row 0 has dy = 9.5 and half ≈ 3.12, so addCentres keeps pixels 7-92.
        const double half = a * std::sqrt(1.0 - (dy / b) * (dy / b));
        addCentres(y, left + a - half, right - a + half);
    }
}

ScanRegion RegionBuilder::build() const {
    // Rows of the frame are clipped by addCentres and addRect, so every piece and rectangle lies
    // within it.
    if (rects_.empty()) return fromPieces(pieces_);
    // Row pieces cost about eight steps per rectangle row; the sweep two per
    // rectangle column and a scan of the coverage at each row where a
    // rectangle starts or ends.
    const int64_t eventRows = std::min<int64_t>(height_, 2 * int64_t(rects_.size()));
    const int64_t sweepCost = 2 * rectColumns_ + eventRows * (width_ / 8 + 4);
    // The sweep handles rectangles only, so it is chosen only when there are no pieces. Example:
    // 100 strips 3 wide and 480 tall in 640 x 480 give sweepCost = 600 + 200 * 84 = 17400, well
    // under 8 * 48000.
    if (pieces_.empty() && sweepCost < 8 * rectRows_) return sweepRects();
    // An average of more than four pieces per row goes to the mask instead.
    if (rectRows_ + int64_t(pieces_.size()) > 4 * int64_t(height_)) return paintAll();
    std::vector<Piece> pieces = pieces_;
    pieces.reserve(pieces.size() + size_t(rectRows_));
    for (const Rect& r : rects_)
        for (int y = r.y0; y < r.y1; ++y) pieces.push_back({y, r.x0, r.x1});
    return fromPieces(std::move(pieces));
}

ScanRegion RegionBuilder::fromPieces(std::vector<Piece> pieces) const {
    ScanRegion region(width_, height_);
    if (pieces.empty() || height_ == 0) return region;
    // Bucket the pieces by row, then sort and merge every row.
    std::vector<uint32_t> start(size_t(height_) + 1, 0);
    // Counting sort by row: start[y + 1] counts row y's pieces, and the prefix sums turn the
    // counts into offsets, with fill as each row's write cursor.
    for (const Piece& p : pieces) ++start[size_t(p.y) + 1];
    for (size_t y = 1; y < start.size(); ++y) start[y] += start[y - 1];
    std::vector<Span> bucketed(pieces.size());
    std::vector<uint32_t> fill(start.begin(), start.end() - 1);
    for (const Piece& p : pieces) bucketed[fill[size_t(p.y)]++] = {p.x0, p.x1};

    auto byStart = [](const Span& l, const Span& r) { return l.x0 < r.x0; };
    region.spans_.reserve(pieces.size());
    for (int y = 0; y < height_; ++y) {
        auto first = bucketed.begin() + start[size_t(y)],
             last = bucketed.begin() + start[size_t(y) + 1];
        if (!std::is_sorted(first, last, byStart)) std::sort(first, last, byStart);
        const size_t rowBegin = region.spans_.size();
        for (auto it = first; it != last; ++it) {
            // Touching spans are merged as well as overlapping ones, so [0,5) and [5,9) become
            // [0,9). Merging stops at the row start, so rows stay separate.
            if (region.spans_.size() > rowBegin && it->x0 <= region.spans_.back().x1)
                region.spans_.back().x1 = std::max(region.spans_.back().x1, it->x1);
            else region.spans_.push_back(*it);
        }
        region.rowStart_[size_t(y) + 1] = uint32_t(region.spans_.size());
    }
    return region;
}

namespace {

// The runs of non-zero bytes in covered[0, width), eight bytes at a time
// where they are all alike.
void coveredRuns(const uint8_t* covered, int width, std::vector<Span>& runs) {
    runs.clear();
    auto word = [covered](int x) {
        uint64_t w;
        // memcpy reads an unaligned eight-byte word. The whole-word tests need bytes that are
        // exactly 0 or 1, which both callers write.
        std::memcpy(&w, covered + x, 8);
        return w;
    };
    int x = 0;
    while (x < width) {
        while (x + 8 <= width && word(x) == 0) x += 8;
        while (x < width && !covered[x]) ++x;
        if (x >= width) break;
        const int start = x;
        while (x + 8 <= width && word(x) == 0x0101010101010101ull) x += 8;
        while (x < width && covered[x]) ++x;
        runs.push_back({start, x});
    }
}

}  // namespace

ScanRegion RegionBuilder::paintAll() const {
    ScanRegion region(width_, height_);
    // The mask is thread_local, so its storage is reused across builds on the same thread. assign
    // clears it to width * height zero bytes each time.
    thread_local std::vector<uint8_t> mask;
    mask.assign(size_t(width_) * size_t(height_), 0);
    auto paint = [this](int y, int x0, int x1) {
        std::memset(&mask[size_t(y) * size_t(width_) + size_t(x0)], 1, size_t(x1 - x0));
    };
    for (const Piece& p : pieces_) paint(p.y, p.x0, p.x1);
    // Overlapping shapes simply paint the same bytes again.
    for (const Rect& r : rects_)
        for (int y = r.y0; y < r.y1; ++y) paint(y, r.x0, r.x1);
    std::vector<Span> runs;
    for (int y = 0; y < height_; ++y) {
        coveredRuns(&mask[size_t(y) * size_t(width_)], width_, runs);
        appendRuns(region, y, runs);
    }
    return region;
}

void RegionBuilder::appendRuns(ScanRegion& region, int y, const std::vector<Span>& runs) {
    region.spans_.insert(region.spans_.end(), runs.begin(), runs.end());
    // The row's end offset is taken from the current span count, so each row must be appended once
    // and in order.
    region.rowStart_[size_t(y) + 1] = uint32_t(region.spans_.size());
}

ScanRegion RegionBuilder::sweepRects() const {
    ScanRegion region(width_, height_);
    // The rectangles' tops and bottoms, bucketed by row (a bottom at the
    // frame's last edge changes nothing and is left out).
    struct Event {
        int x0, x1, delta;
    };
    std::vector<uint32_t> start(size_t(height_) + 1, 0);
    for (const Rect& r : rects_) {
        // Second counting sort, this time of events: each rectangle's top and bottom rows get an
        // event.
        ++start[size_t(r.y0) + 1];
        if (r.y1 < height_) ++start[size_t(r.y1) + 1];
    }
    for (size_t y = 1; y < start.size(); ++y) start[y] += start[y - 1];
    std::vector<Event> events(start.back());
    std::vector<uint32_t> fill(start.begin(), start.end() - 1);
    for (const Rect& r : rects_) {
        events[fill[size_t(r.y0)]++] = {r.x0, r.x1, 1};
        if (r.y1 < height_) events[fill[size_t(r.y1)]++] = {r.x0, r.x1, -1};
    }
    std::vector<uint32_t> count(size_t(width_), 0);
    std::vector<uint8_t> covered(size_t(width_), 0);
    std::vector<Span> runs;
    for (int y = 0; y < height_; ++y) {
        // Only rows with events change the coverage. Other rows reuse runs from the row above, and
        // row 0 without events stays empty.
        if (start[size_t(y)] != start[size_t(y) + 1]) {
            for (uint32_t i = start[size_t(y)]; i < start[size_t(y) + 1]; ++i) {
                const Event& e = events[i];
                for (int x = e.x0; x < e.x1; ++x) {
                    // A delta of -1 wraps as a uint32_t, so it decrements the count; a bottom
                    // always follows its own top. For [0,10) x [0,5) and [5,15) x [3,8), columns
                    // 5-9 count 2 at row 3 and stay covered after row 5's -1.
                    count[size_t(x)] += uint32_t(e.delta);
                    covered[size_t(x)] = count[size_t(x)] != 0;
                }
            }
            coveredRuns(covered.data(), width_, runs);
        }
        appendRuns(region, y, runs);
    }
    return region;
}

}  // namespace mtv
