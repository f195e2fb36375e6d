// Clip reveals through polygons (triangles, diamonds, zigzags, filled by the
// winding rule and combined by union or XOR), pie sweeps and rotating shapes.
#include "transitions/effect_families.h"
#include "transitions/effect_formula.h"
#include "transitions/region_builders.h"

#include "base/numbers.h"

#include <cmath>
#include <numbers>

namespace mtv {
namespace {

constexpr double Pi = std::numbers::pi;

// The whole frame XOR each polygon in turn.
void revealFrameXor(const EffectArgs& a, std::initializer_list<Points> polygons) {
    // Starts from the full frame and flips each polygon's area. A polygon lying apart from the
    // others is cut out of the frame, and a spot covered by two of them is shown again.
    ScanRegion region = wholeFrame(a);
    for (const Points& polygon : polygons) region = region.xored(polygonUnion(a, {polygon}));
    reveal(a, region);
}

// A 24-point band zigzagging across the frame: `along` is the coordinate that
// steps by a tenth of the frame, `across` the one that zigzags about `middle`.
void revealZigzag(const EffectArgs& a, int length, int breadth, int progressSize, bool horizontal) {
    // e is the zigzag's half-height, a tenth of the breadth. f is the band's half-thickness:
    // e*P/100 plus half of progressSize. For example, breadth 600 gives e=60, and at P=50 that
    // term is 30.
    const int e = breadth / 10;
    const int f = mulDiv(e, a.P, 100) + progressSize / 2;
    // Twelve points a step apart run past the far edge: length 800 gives step 80, and the points
    // reach 880.
    const int step = length / 10;
    const int middle = horizontal ? a.cy() : a.cx();
    auto point = [horizontal](int along, int across) {
        return horizontal ? QPoint(along, across) : QPoint(across, along);
    };
    Points band;
    // Even points sit e below middle and odd points e above; each row is offset by -f or +f.
    for (int k = 0; k < 12; ++k)
        band.push_back(point(k * step, (k % 2 == 0 ? middle + e : middle - e) - f));
    // The lower edge comes back in reverse order, so the 24 points trace one closed outline.
    for (int k = 11; k >= 0; --k)
        band.push_back(point(k * step, (k % 2 == 0 ? middle + e : middle - e) + f));
    reveal(a, polygonUnion(a, {band}));
}

// The sweeps: a pie from 12 o'clock covering (P - 1) x 3.6 degrees.
void sweep(const EffectArgs& a, double direction) {
    const int cx = a.cx(), cy = a.cy();
    // r is the distance from (0,0) to the centre, rounded up, so a pie around a centred point
    // reaches every corner.
    const int r = int(std::ceil(std::sqrt(double(cx) * cx + double(cy) * cy)));
    reveal(a,
           BuildPieRegion(a.W, a.H, cx, cy, r, -Pi / 2, -Pi / 2 + direction * a.P * Pi / 50, a.P));
}

// A shape turned by P * pi / 50 about (px, py); the transition's direction bit
// turns it the other way.
void revealTurned(const EffectArgs& a, Points shape, int px, int py) {
    // At P=25 the shape has turned a quarter, and at P=100 a full turn.
    const double theta = a.P * Pi / 50;
    RotatePoints(shape, px, py, a.directionBit() ? -theta : theta);
    reveal(a, polygonUnion(a, {shape}));
}

Points centredRectangle(const EffectArgs& a) {
    // A rectangle X by Y centred on the frame.
    const int cx = a.cx(), cy = a.cy(), hx = a.X / 2, hy = a.Y / 2;
    return {{cx - hx, cy - hy}, {cx + hx, cy - hy}, {cx + hx, cy + hy}, {cx - hx, cy + hy}};
}

// Each row pairs an effect number with its routine. The numbers are not contiguous. The unary +
// turns each captureless lambda into a function pointer that routine<> takes as a template
// argument, and the routine then receives W, H, X and Y.
const NumberedEffect effects[] = {
    {110, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         // Corner triangles have legs 2X and 2Y, so the long side passes through (X, Y); once X=W
         // and Y=H it runs through the opposite corner, and the whole frame is covered. Rows
         // 111-113 mirror this to the other corners.
         reveal(a, polygonUnion(a, {{{0, 0}, {2 * X, 0}, {0, 2 * Y}}}));
     }>},
    {111, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         reveal(a, polygonUnion(a, {{{W, 0}, {W - 2 * X, 0}, {W, 2 * Y}}}));
     }>},
    {112, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         reveal(a, polygonUnion(a, {{{0, H}, {2 * X, H}, {0, H - 2 * Y}}}));
     }>},
    {113, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         reveal(a, polygonUnion(a, {{{W, H}, {W - 2 * X, H}, {W, H - 2 * Y}}}));
     }>},
    {114, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         // Two triangles based on opposite edges: at X=W they are the two halves of the frame
         // split along its diagonal, and together they cover it.
         reveal(a, polygonUnion(a, {{{0, H}, {0, 0}, {X, H}}, {{W, H}, {W, 0}, {W - X, 0}}}));
     }>},
    {115, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         reveal(a, polygonUnion(a, {{{W, 0}, {0, 0}, {W, Y}}, {{W, H}, {0, H}, {0, H - Y}}}));
     }>},
    {116, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         const QPoint C(a.cx(), a.cy());
         // Four wedges meet at the centre, each opening from a corner along an edge: top to the
         // right, left upward, bottom to the left, right downward. Row 117 opens them the other
         // way.
         reveal(a, polygonUnion(a, {{C, {0, 0}, {X, 0}},
                                    {C, {0, H}, {0, H - Y}},
                                    {C, {W, H}, {W - X, H}},
                                    {C, {W, 0}, {W, Y}}}));
     }>},
    {117, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         const QPoint C(a.cx(), a.cy());
         reveal(a, polygonUnion(a, {{C, {0, 0}, {0, Y}},
                                    {C, {0, H}, {X, H}},
                                    {C, {W, H}, {W, H - Y}},
                                    {C, {W, 0}, {W - X, 0}}}));
     }>},
    {118, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         // Cells are a tenth of the frame plus one pixel, so ten of them span at least the whole
         // frame. sx=cw*P/50 makes neighbouring triangles meet at P=50 and overlap beyond it.
         const int cw = W / 10 + 1, ch = H / 10 + 1;
         const int sx = mulDiv(cw, a.P, 50), sy = mulDiv(ch, a.P, 50);
         RegionBuilder triangles(W, H);
         // Columns sit at odd multiples of cw while their cell still starts inside the frame:
         // W=640 gives cw=65 and columns 65, 195, ..., 585.
         for (int x = cw; x - cw < W; x += 2 * cw)
             for (int y = 0; y < H + ch; y += 2 * ch)
                 triangles.addPolygon(
                     Points{{x - sx, y + ch - sy}, {x, y + ch + sy}, {x + sx, y + ch - sy}});
         reveal(a, triangles.build());
     }>},
    {144, [](const EffectArgs& a) { sweep(a, 1); }},
    {145, [](const EffectArgs& a) { sweep(a, -1); }},
    {150, [](const EffectArgs& a) { revealTurned(a, centredRectangle(a), a.cx(), a.cy()); }},
    {151, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         // An eight-point star: the outer points lie 2X and 2Y from the centre, and the inner ones
         // half of X and Y.
         const int cx = a.cx(), cy = a.cy(), hx = X / 2, hy = Y / 2;
         revealTurned(a,
                      {{cx - 2 * X, cy},
                       {cx - hx, cy - hy},
                       {cx, cy - 2 * Y},
                       {cx + hx, cy - hy},
                       {cx + 2 * X, cy},
                       {cx + hx, cy + hy},
                       {cx, cy + 2 * Y},
                       {cx - hx, cy + hy}},
                      cx, cy);
     }>},
    {152, [](const EffectArgs& a) { revealTurned(a, centredRectangle(a), a.X, a.Y); }},
    {154, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         const int cy = a.cy();
         // Arrow triangles rooted at an edge's midpoint, with the tip 2X in from that edge. Rows
         // 155-157 take the other edges; rows 158 and 159 pair opposite edges with tip depth X
         // (horizontal) or 2Y (vertical), and row 160 uses all four edges with tips at half of X
         // and Y.
         reveal(a, polygonUnion(a, {{{0, cy - Y}, {2 * X, cy}, {0, cy + Y}}}));
     }>},
    {155, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         const int cy = a.cy();
         reveal(a, polygonUnion(a, {{{W, cy - Y}, {W - 2 * X, cy}, {W, cy + Y}}}));
     }>},
    {156, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         const int cx = a.cx();
         reveal(a, polygonUnion(a, {{{cx - X, 0}, {cx, 2 * Y}, {cx + X, 0}}}));
     }>},
    {157, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         const int cx = a.cx();
         reveal(a, polygonUnion(a, {{{cx - X, H}, {cx, H - 2 * Y}, {cx + X, H}}}));
     }>},
    {158, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         const int cy = a.cy();
         reveal(a, polygonUnion(a, {{{0, cy - Y}, {X, cy}, {0, cy + Y}},
                                    {{W, cy - Y}, {W - X, cy}, {W, cy + Y}}}));
     }>},
    {159, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         const int cx = a.cx();
         reveal(a, polygonUnion(a, {{{cx - X, 0}, {cx, 2 * Y}, {cx + X, 0}},
                                    {{cx - X, H}, {cx, H - 2 * Y}, {cx + X, H}}}));
     }>},
    {160, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         const int cx = a.cx(), cy = a.cy(), hx = X / 2, hy = Y / 2;
         reveal(a, polygonUnion(a, {{{0, cy - hy}, {hx, cy}, {0, cy + hy}},
                                    {{W, cy - hy}, {W - hx, cy}, {W, cy + hy}},
                                    {{cx - hx, 0}, {cx, hy}, {cx + hx, 0}},
                                    {{cx - hx, H}, {cx, H - hy}, {cx + hx, H}}}));
     }>},
    {161, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         // gx and gy shrink as X and Y grow. At X=W and Y=H they reach 0, the triangles vanish and
         // the XOR leaves the whole frame shown.
         const int cx = a.cx(), cy = a.cy(), gx = (W - X) / 2, gy = (H - Y) / 2;
         revealFrameXor(a, {{{0, cy - gy}, {gx, cy}, {0, cy + gy}},
                            {{W, cy - gy}, {W - gx, cy}, {W, cy + gy}},
                            {{cx - gx, 0}, {cx, gy}, {cx + gx, 0}},
                            {{cx - gx, H}, {cx, H - gy}, {cx + gx, H}}});
     }>},
    {162, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         revealZigzag(a, W, H, Y, true);
     }>},
    {163, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         revealZigzag(a, H, W, X, false);
     }>},
    {164, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         // Cells are square, sized from the shorter side. s=c*P/50 makes the diamonds touch at
         // P=50, and at P=100 their half-diagonal is 2c, so they overlap.
         const int c = std::min(W, H) / 10 + 1, s = mulDiv(c, a.P, 50);
         RegionBuilder diamonds(W, H);
         for (int x = c; x - c < W; x += 2 * c)
             for (int y = c; y - c < H; y += 2 * c)
                 diamonds.addPolygon(Points{{x - s, y}, {x, y - s}, {x + s, y}, {x, y + s}});
         reveal(a, diamonds.build());
     }>},
    {165, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         const int cx = a.cx(), cy = a.cy();
         reveal(a, polygonUnion(a, {{{cx - X, cy}, {cx, cy - Y}, {cx + X, cy}, {cx, cy + Y}}}));
     }>},
    {166, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         const int cx = a.cx(), cy = a.cy();
         // The diamond's half-diagonals are 2cx-X and 2cy-Y about the centre. At X=Y=0 the frame's
         // corners lie on its edges, and the XOR shows nothing; as X and Y grow the diamond
         // shrinks and the outside shows.
         revealFrameXor(a, {{{X - cx, cy}, {cx, Y - cy}, {3 * cx - X, cy}, {cx, 3 * cy - Y}}});
     }>},
    {167, routine<+[](const EffectArgs& a, int W, int H, int X, int Y) {
         const int cx = a.cx(), cy = a.cy(), hx = X / 2, hy = Y / 2;
         // The outer diamond reaches cx+hx and cy+hy from the centre, and the inner one cx-hx and
         // cy-hy. XOR of the nested pair leaves a diamond ring that widens both ways as X and Y
         // grow.
         const ScanRegion outer =
             polygonUnion(a, {{{-hx, cy}, {cx, -hy}, {2 * cx + hx, cy}, {cx, 2 * cy + hy}}});
         const ScanRegion inner =
             polygonUnion(a, {{{hx, cy}, {cx, hy}, {2 * cx - hx, cy}, {cx, 2 * cy - hy}}});
         reveal(a, outer.xored(inner));
     }>},
};

}  // namespace

std::span<const NumberedEffect> shapeEffects() { return effects; }

}  // namespace mtv
