/*
 * Draws lyric text with a QPainter inside a clip rectangle: ClippedText saves the painter, sets
 * the font and clip for its lifetime and restores the painter when destroyed, so it belongs on the
 * stack around the draws. Coordinates are clamped by canvasCoord before use, and each text's
 * glyphs are shaped once and reused from a small per-thread cache.
 */
#include "lyrics/clipped_text.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <vector>

namespace mtv {

int canvasCoord(int64_t value) {
    // The limit is 1 << 24 = 16777216; a value of 5000000000 becomes 16777216, and -5000000000
    // becomes -16777216.
    constexpr int64_t limit = 1 << 24;
    return int(std::clamp(value, -limit, limit));
}

QRect clipRect(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    const int l = canvasCoord(left), t = canvasCoord(top), r = canvasCoord(right),
              b = canvasCoord(bottom);
    // A zero-width or inverted rectangle gives a null QRect, which the constructor treats as not
    // visible.
    if (r <= l || b <= t) return {};
    return QRect(l, t, r - l, b - t);
}

ClippedText::ClippedText(QPainter& canvas, const QFont& font, const QRect& clip)
    : canvas_(canvas), metrics_(font), visible_(!clip.isEmpty()) {
    canvas_.save();
    canvas_.setFont(font);
    canvas_.setClipRect(clip);
}

ClippedText::~ClippedText() { canvas_.restore(); }

namespace {

// The glyphs of a text in a font, shaped once: a lyric line is drawn several
// times a frame (outline, fill, the sung and unsung parts) and again in the
// next frames.
const QList<QGlyphRun>& shaped(const QString& text, const QFont& font) {
    struct Entry {
        QString text, font;
        QList<QGlyphRun> runs;
    };
    constexpr size_t Kept = 8;
    // Each thread keeps its own cache, so no locking is needed; the oldest of the eight entries is
    // dropped first.
    thread_local std::vector<Entry> recent;
    // The font's key separates the same text in different fonts.
    const QString key = font.key();
    for (auto& e : recent)
        if (e.text == text && e.font == key) return e.runs;
    // Removing and pushing can move entries, so a returned reference holds only until the next
    // miss; draw finishes with its runs before any other call to shaped.
    if (recent.size() >= Kept) recent.erase(recent.begin());
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    // With no valid line the entry holds no runs, and draw then paints nothing.
    recent.push_back({text, key, line.isValid() ? layout.glyphRuns() : QList<QGlyphRun>()});
    return recent.back().runs;
}

}  // namespace

void ClippedText::draw(int64_t x, int64_t y, const QString& text, const QColor& colour, int times,
                       std::optional<QColor> background) {
    // An empty clip skips the whole draw, background included.
    if (!visible_) return;
    const int left = canvasCoord(x), top = canvasCoord(y);
    // The background cell is the text's advance wide and the font's height tall, starting at the
    // clamped corner.
    if (background)
        canvas_.fillRect(QRect(left, top, metrics_.horizontalAdvance(text), metrics_.height()),
                         *background);
    canvas_.setPen(colour);
    const QList<QGlyphRun>& runs = shaped(text, canvas_.font());
    // The layout's glyphs stand on a baseline at the font's ascent.
    const QPointF origin(left, top + metrics_.ascent() - QFontMetricsF(canvas_.font()).ascent());
    for (int i = 0; i < times; ++i)
        for (const QGlyphRun& run : runs) canvas_.drawGlyphRun(origin, run);
}

void ClippedText::drawOutlined(int64_t x, int64_t y, const QString& text, const QColor& fill,
                               const QColor& outline) {
    draw(x - 1, y, text, outline);
    draw(x + 1, y, text, outline);
    draw(x, y - 1, text, outline);
    draw(x, y + 1, text, outline);
    draw(x, y, text, fill, 2);
}

}  // namespace mtv
