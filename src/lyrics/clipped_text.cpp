#include "lyrics/clipped_text.h"

#include <QPainter>
#include <algorithm>

namespace mtv {

int canvasCoord(int64_t value) {
    constexpr int64_t limit = 1 << 24;
    return int(std::clamp(value, -limit, limit));
}

QRect clipRect(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    const int l = canvasCoord(left), t = canvasCoord(top), r = canvasCoord(right),
              b = canvasCoord(bottom);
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

void ClippedText::draw(int64_t x, int64_t y, const QString& text, const QColor& colour, int times,
                       std::optional<QColor> background) {
    if (!visible_) return;
    const int left = canvasCoord(x), top = canvasCoord(y);
    if (background)
        canvas_.fillRect(QRect(left, top, metrics_.horizontalAdvance(text), metrics_.height()),
                         *background);
    canvas_.setPen(colour);
    const QPointF baseline(left, top + metrics_.ascent());
    for (int i = 0; i < times; ++i) canvas_.drawText(baseline, text);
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
