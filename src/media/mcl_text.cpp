// Text objects: a font, a fill colour, a one-pixel outline and a soft drop
// shadow, drawn into RGB32 images.
//
// The numbers callers pass:
//   MclTextSetFont (face, size, bold, smooth): size in points at 96 dpi;
//     bold != 0 draws the bold weight, smooth != 0 antialiased edges.
//   MclTextSetColor (fill, outline, shadow, background): background -1 (any
//     negative value) draws no background; a colour fills the text's box first.
//   MclTextShadow (softness, dx, dy): the shadow is the outlined text moved by
//     (dx, dy) pixels and blurred over `softness` pixels.
// A new object draws in 12-point Arial, regular, smooth, white with a black
// outline, and casts no shadow.
#include "base/fonts.h"
#include "base/gb18030.h"
#include "media/mcl.h"
#include "media/mcl_error.h"
#include "media/text_mask.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <vector>

namespace mtv {

struct MclText {
    std::string face = "Arial";
    int points = 12;
    bool bold = false;
    bool smooth = true;
    ColourValue fill = rgbColour(255, 255, 255);
    ColourValue outline = rgbColour(0, 0, 0);
    ColourValue shadow = rgbColour(128, 128, 128);
    int background = -1;
    int shadowSoftness = 0;
    int shadowDx = 0;
    int shadowDy = 0;

    QFont font() const {
        QFont f = projectFont(face, points, bold);
        f.setStyleStrategy(smooth ? QFont::PreferAntialias : QFont::NoAntialias);
        return f;
    }
    bool castsShadow() const { return shadowSoftness > 0 || shadowDx != 0 || shadowDy != 0; }
};

namespace {

void freeText(MclText* text) { delete text; }

// One line of text laid out in the object's font; Chinese characters missing
// from a Latin face come from the fallback face. The line's box is as high as
// the object's own face, whatever the fallback glyphs need (as the desktop's
// text measure is): a title card measured with "L中国" in Arial keeps its
// place. Taller fallback glyphs reach past the box by overhang().
class TextLine {
public:
    TextLine(const MclText& text, const std::string& string) : layout_(qs(string), text.font()) {
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout_.setTextOption(option);
        layout_.beginLayout();
        line_ = layout_.createLine();
        if (line_.isValid()) line_.setLineWidth(1e6);
        layout_.endLayout();
        const QFontMetricsF own(layout_.font());
        ownHeight_ = int(std::ceil(own.height()));
        if (line_.isValid()) {
            baselineShift_ = own.ascent() - line_.ascent();
            overhang_ = int(std::ceil(
                std::max(line_.ascent() - own.ascent(), line_.descent() - own.descent())));
            overhang_ = std::max(overhang_, 0);
        }
    }
    // The box of the text with its outline, one pixel each side.
    int width() const { return line_.isValid() ? int(std::ceil(line_.naturalTextWidth())) + 2 : 2; }
    int height() const { return ownHeight_ + 2; }
    int overhang() const { return overhang_; }
    // Draws the text with its box's top-left (inside the outline) at `at`.
    void draw(QPainter& painter, QPointF at) const {
        layout_.draw(&painter, at + QPointF(0, baselineShift_));
    }

private:
    QTextLayout layout_;
    QTextLine line_;
    int ownHeight_ = 0;
    double baselineShift_ = 0;
    int overhang_ = 0;
};

media::Mask glyphMask(const MclText& text, const TextLine& line, int margin) {
    QImage canvas(line.width() + 2 * margin, line.height() + 2 * margin,
                  QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::TextAntialiasing, text.smooth);
        painter.setPen(Qt::white);
        line.draw(painter, QPointF(margin + 1, margin + 1));
    }
    media::Mask mask(canvas.width(), canvas.height());
    for (int y = 0; y < canvas.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x) mask(x, y) = uint8_t(qAlpha(row[x]));
    }
    if (!text.smooth) media::harden(mask);
    return mask;
}

inline uint32_t blend(uint32_t under, uint32_t over, unsigned alpha) {
    if (alpha == 0) return under;
    if (alpha >= 255) return over;
    uint32_t result = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned a = (under >> shift) & 0xFF, b = (over >> shift) & 0xFF;
        result |= ((a * (255 - alpha) + b * alpha + 127) / 255) << shift;
    }
    return result;
}

// Paints `colour` through the mask, whose top-left lands on (left, top).
void paintThrough(QImage& image, const media::Mask& mask, int left, int top, ColourValue colour) {
    const uint32_t pixel = pixelOf(colour);
    const int x0 = std::max(0, -left), y0 = std::max(0, -top);
    const int x1 = std::min(mask.width, image.width() - left),
              y1 = std::min(mask.height, image.height() - top);
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image.scanLine(top + y)) + left;
        for (int x = x0; x < x1; ++x) row[x] = blend(row[x], pixel, mask.at(x, y));
    }
}

// A string laid out and masked in one text object's font and shadow. Video
// frames draw the same lines (the title card, the lyric line) over and over;
// laying them out and masking them again each frame would cost more than
// painting them.
struct RenderedText {
    int width = 0, height = 0;
    int margin = 0;  // the masks reach this far beyond the text's box
    bool masked = false;
    media::Mask glyphs{0, 0}, outlined{0, 0}, shadow{0, 0};
};

struct RenderKey {
    std::string face, string;
    int points, softness, dx, dy;
    bool bold, smooth;
    bool operator==(const RenderKey&) const = default;
};

// The text as last rendered with the object's settings, kept for the few
// strings drawn most recently on this thread.
RenderedText& rendered(const MclText& text, const std::string& string, bool withMasks) {
    constexpr size_t Kept = 16;
    struct Entry {
        RenderKey key;
        RenderedText text;
    };
    thread_local std::vector<Entry> recent;
    const RenderKey key{text.face,     string,        text.points, text.shadowSoftness,
                        text.shadowDx, text.shadowDy, text.bold,   text.smooth};
    auto found =
        std::find_if(recent.begin(), recent.end(), [&](const Entry& e) { return e.key == key; });
    if (found == recent.end()) {
        if (recent.size() >= Kept) recent.erase(recent.begin());
        const TextLine line(text, string);
        RenderedText r;
        r.width = string.empty() ? 0 : line.width();
        r.height = line.height();
        r.margin = 3 + line.overhang() + text.shadowSoftness * 2 +
                   std::max(std::abs(text.shadowDx), std::abs(text.shadowDy));
        recent.push_back({key, std::move(r)});
        found = recent.end() - 1;
    } else {
        std::rotate(found, found + 1, recent.end());  // the most recent stays last
        found = recent.end() - 1;
    }
    RenderedText& r = found->text;
    if (withMasks && !r.masked && !string.empty()) {
        const TextLine line(text, string);
        r.glyphs = glyphMask(text, line, r.margin);
        r.outlined = media::dilatedByOne(r.glyphs);
        if (text.castsShadow())
            r.shadow = media::shiftedAndBlurred(r.outlined, text.shadowDx, text.shadowDy,
                                                text.shadowSoftness);
        r.masked = true;
    }
    return r;
}

}  // namespace

MclTextHandle MclTextCreate() { return MclTextHandle(new MclText, freeText); }
void MclTextFree(MclTextHandle& text) { text.reset(); }
void MclFree(MclTextHandle& text) { text.reset(); }

void MclTextSetFont(MclText& text, const std::string& face, int size, int bold, int smooth) {
    text.face = face;
    text.points = std::max(1, size);
    text.bold = bold != 0;
    text.smooth = smooth != 0;
}

void MclTextSetColor(MclText& text, ColourValue fill, ColourValue outline, ColourValue shadow,
                     int background) {
    text.fill = fill;
    text.outline = outline;
    text.shadow = shadow;
    text.background = background;
}

void MclTextShadow(MclText& text, int softness, int dx, int dy) {
    text.shadowSoftness = std::clamp(softness, 0, 32);
    text.shadowDx = std::clamp(dx, -64, 64);
    text.shadowDy = std::clamp(dy, -64, 64);
}

void MclTextGetExtents(const MclText& text, const std::string& string, int& width, int& height) {
    const RenderedText& r = rendered(text, string, false);
    width = r.width;
    height = r.height;
}

bool MclImgText(MclImage& img, const MclText& text, int x, int y, const std::string& string) {
    if (img.pixels.isNull()) return media::fail(MclErrorBadArgument, "无法在空白图像上写字");
    if (img.pixels.format() != QImage::Format_RGB32)
        img.pixels = img.pixels.convertToFormat(QImage::Format_RGB32);
    const RenderedText& r = rendered(text, string, true);
    if (text.background >= 0) {
        QPainter painter(&img.pixels);
        painter.fillRect(x, y, r.width, r.height, toQColor(text.background));
    }
    if (string.empty()) return true;
    const int left = x - r.margin, top = y - r.margin;
    if (text.castsShadow()) paintThrough(img.pixels, r.shadow, left, top, text.shadow);
    paintThrough(img.pixels, r.outlined, left, top, text.outline);
    paintThrough(img.pixels, r.glyphs, left, top, text.fill);
    return true;
}

}  // namespace mtv
