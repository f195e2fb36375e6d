#pragma once
// Text drawn the way the lyric drawings need it: at the top-left corner of its
// cell, transparently (or on an opaque cell), only inside a clip rectangle.
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>

class QPainter;

namespace mtv {

// Lyric coordinates come from 32-bit sums that absurd lines can push far off
// the picture; they are held to a range the painter handles.
int canvasCoord(int64_t value);

// A clip from (left, top) to (right, bottom), right and bottom exclusive. An
// empty or inverted rectangle clips everything away.
QRect clipRect(int64_t left, int64_t top, int64_t right, int64_t bottom);

class ClippedText {
public:
    ClippedText(QPainter& canvas, const QFont& font, const QRect& clip);
    ~ClippedText();
    ClippedText(const ClippedText&) = delete;
    ClippedText& operator=(const ClippedText&) = delete;

    // Draws `text` `times` times at (x, y); with a background, the text's cell
    // is first filled with it.
    void draw(int64_t x, int64_t y, const QString& text, const QColor& colour, int times = 1,
              std::optional<QColor> background = std::nullopt);

    // The text at (x-1, y), (x+1, y), (x, y-1) and (x, y+1) in the outline
    // colour, then twice at (x, y) in the fill colour.
    void drawOutlined(int64_t x, int64_t y, const QString& text, const QColor& fill,
                      const QColor& outline);

private:
    QPainter& canvas_;
    QFontMetrics metrics_;
    bool visible_;
};

}  // namespace mtv
