// The engine's display: where the screen sits in the window, how a paint
// message is served, and the background round the picture.
#include "base/numbers.h"
#include "transitions/pixel_blit.h"
#include "transitions/pixel_rows.h"
#include "transitions/transition_view.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>

namespace mtv {
namespace {

// The part of the painter's logical coordinates that can be painted.
QRect visibleArea(const QPainter& painter) {
    // The device's full rectangle is mapped back through the inverse transform into the painter's
    // logical coordinates, then narrowed to the clip's bounding box.
    const QPaintDevice* device = painter.device();
    QRect area =
        painter.transform().inverted().mapRect(QRect(0, 0, device->width(), device->height()));
    if (painter.hasClipping()) area &= painter.clipBoundingRect().toAlignedRect();
    return area;
}

bool isVisible(const QPainter& painter, const QRect& rect) {
    return rect.intersects(visibleArea(painter));
}

void drawNearest(QPainter& painter, const QRect& target, const QImage& image, const QRect& source) {
    // With smoothing off, a scaled frame is drawn nearest-neighbour, so enlarged pixels stay
    // square blocks.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, image, source);
}

}  // namespace

// ----------------------------------------------------------------- display --

void TCustomTransitionView::SetFrameWidth(int width) {
    // Negative widths count as 0.
    width = std::max(width, 0);
    if (width == frameWidth_) return;
    frameWidth_ = width;
    // AdjustSize may already recalculate through SetClientSize, but only when the client size
    // changes. The display rectangle still moves with the frame width, so it is recalculated here
    // either way.
    if (autoSize_) AdjustSize();
    if (!ScreenEmpty()) {
        CalcDisplayRect();
        InvalidateAll();
    }
}

void TCustomTransitionView::SetFrameColor(ColourValue colour) {
    if (colour == frameColor_) return;
    frameColor_ = colour;
    // The colour shows only when a frame is drawn and there is a screen under it.
    if (frameWidth_ > 0 && !ScreenEmpty()) InvalidateAll();
}

void TCustomTransitionView::SetCenter(bool center) {
    if (center == center_) return;
    center_ = center;
    CalcDisplayRect();
    if (!ScreenEmpty()) InvalidateAll();
}

void TCustomTransitionView::SetStretch(bool stretch) {
    if (stretch == stretch_) return;
    stretch_ = stretch;
    CalcDisplayRect();
    if (!ScreenEmpty()) InvalidateAll();
}

void TCustomTransitionView::SetProportional(bool proportional) {
    if (proportional == proportional_) return;
    proportional_ = proportional;
    CalcDisplayRect();
    if (!ScreenEmpty()) InvalidateAll();
}

void TCustomTransitionView::SetAutoSize(bool autoSize) {
    if (autoSize == autoSize_) return;
    autoSize_ = autoSize;
    if (autoSize_) AdjustSize();
}

void TCustomTransitionView::AdjustSize() {
    // An alClient view is sized from outside. Top and bottom alignments keep the current width,
    // and left and right alignments keep the height, so only the free dimension follows the
    // picture plus twice the frame.
    if (picture_.isNull() || align_ == alClient) return;
    int width = picture_.width() + 2 * frameWidth_;
    int height = picture_.height() + 2 * frameWidth_;
    if (align_ == alTop || align_ == alBottom) width = clientWidth_;
    if (align_ == alLeft || align_ == alRight) height = clientHeight_;
    SetClientSize(width, height);
    if (window_) window_->resizeClient(width, height);
}

void TCustomTransitionView::SetClientSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == clientWidth_ && height == clientHeight_) return;
    clientWidth_ = width;
    clientHeight_ = height;
    CalcDisplayRect();
    if (!ScreenEmpty()) InvalidateAll();
}

void TCustomTransitionView::CalcDisplayRect() {
    // Inner area example: client 400x300 with no frame and picture 800x400, proportional. Here
    // 300/400=0.75 exceeds 400/800=0.5, so h becomes 400*400/800=200 and w=400; with centring, top
    // gains (300-200)/2=50. Without proportional or stretch the picture keeps its size, and
    // centring a larger one gives negative offsets.
    const int cw = clientWidth_ - 2 * frameWidth_, ch = clientHeight_ - 2 * frameWidth_;
    int w = pictureRect_.width(), h = pictureRect_.height();
    if (proportional_ && w > 0 && h > 0 && (stretch_ || w > cw || h > ch)) {
        if (double(ch) / h > double(cw) / w) {
            h = mulDiv(h, cw, w);
            w = cw;
        } else {
            w = mulDiv(w, ch, h);
            h = ch;
        }
    } else if (stretch_) {
        w = cw;
        h = ch;
    }
    int left = frameWidth_, top = frameWidth_;
    if (center_) {
        left += (cw - w) / 2;
        top += (ch - h) / 2;
    }
    displayRect_ = QRect(left, top, w, h);
    // The display rectangle has moved over the background, so the old picture is rebuilt from what
    // now lies beneath it.
    if (oldFromBackground_ && busy_) PaintOldFromBackground();
}

void TCustomTransitionView::PaintOldFromBackground() {
    const QRect display = displayRect_;
    if (display.width() > 0 && display.height() > 0) {
        // Exactly the background under the display rectangle, scaled to the picture.
        QImage under = filledPicture(display.width(), display.height(), 0xFF000000u);
        {
            QPainter painter(&under);
            // The translation puts the display's top-left corner at (0,0) of `under`, so `under`
            // holds exactly the background behind the display before it is scaled to the picture's
            // size.
            painter.translate(-display.topLeft());
            DrawBackground(painter, ClientRect());
        }
        std::scoped_lock lock(previousLock_);
        if (!previouspic_.isNull())
            stretchBlock(previouspic_, {0, 0, pictureRect_.width(), pictureRect_.height()}, under,
                         {0, 0, under.width(), under.height()});
    }
    // Only a manual transition needs this redraw; an automatic one draws its next step anyway.
    if (busy_ && manual_ && !stopping_) RenderFrame();
}

void TCustomTransitionView::HandlePaint(QPainter& painter, const QRect& area) {
    // Guards against re-entry while painting. Leave clears the flag on every way out, exceptions
    // included.
    if (inPaint_) return;
    inPaint_ = true;
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{inPaint_};
    std::scoped_lock lock(screenLock_);
    // When the damaged area lies wholly inside the display rectangle, only the screen has to be
    // drawn.
    if (!screen_.isNull() && displayRect_.contains(area))
        drawNearest(painter, displayRect_, screen_, pictureRect_);
    else PaintTo(painter);
}

void TCustomTransitionView::PaintTo(QPainter& painter) {
    const QRect client = ClientRect();
    {
        std::scoped_lock lock(screenLock_);
        if (screen_.isNull()) return DrawBackground(painter, client);
        if (isVisible(painter, displayRect_))
            drawNearest(painter, displayRect_, screen_, pictureRect_);
    }
    const QRect framed =
        displayRect_.adjusted(-frameWidth_, -frameWidth_, frameWidth_, frameWidth_);
    if (frameWidth_ > 0 && isVisible(painter, framed)) {
        // The frame line lies inside the framed rectangle, round the display.
        painter.save();
        // The fill is clipped to the ring between the framed and display rectangles, so the
        // picture stays untouched.
        painter.setClipRegion(QRegion(framed).subtracted(QRegion(displayRect_)), Qt::IntersectClip);
        painter.fillRect(framed, toQColor(frameColor_));
        painter.restore();
    }
    painter.save();
    // The background is painted everywhere except the framed rectangle, so it never covers the
    // picture or its frame.
    painter.setClipRegion(QRegion(client).subtracted(QRegion(framed)), Qt::IntersectClip);
    DrawBackground(painter, client);
    painter.restore();
}

void TCustomTransitionView::DrawBackground(QPainter& painter, const QRect& rect) {
    if (!isVisible(painter, rect)) return;
    // Without a background picture, every mode falls back to a plain fill.
    const TBackgroundMode mode = bgPicture_.isNull() ? bmNone : bgMode_;
    const QColor colour = toQColor(color_);
    switch (mode) {
    case bmTiled:
        TileDraw(painter, rect, bgPicture_);
        break;
    case bmStretched:
        drawNearest(painter, rect, bgPicture_, bgPicture_.rect());
        break;
    case bmCentered: {
        // A background larger than the rectangle gets negative offsets and is cropped evenly on
        // each side; the colour then fills only what the picture leaves uncovered.
        const QRect placed(rect.left() + (rect.width() - bgPicture_.width()) / 2,
                           rect.top() + (rect.height() - bgPicture_.height()) / 2,
                           bgPicture_.width(), bgPicture_.height());
        painter.drawImage(placed.topLeft(), bgPicture_);
        painter.save();
        painter.setClipRegion(QRegion(rect).subtracted(QRegion(placed)), Qt::IntersectClip);
        painter.fillRect(rect, colour);
        painter.restore();
        break;
    }
    case bmNone:
        painter.fillRect(rect, colour);
        break;
    }
}

void TCustomTransitionView::TileDraw(QPainter& painter, const QRect& rect, const QImage& graphic) {
    const int gw = graphic.width(), gh = graphic.height();
    const QRect box = visibleArea(painter) & rect;
    if (box.isEmpty() || gw <= 0 || gh <= 0) return;
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    // The first tile corner at or before the clip box on the grid anchored at rect.
    auto floorTo = [](int offset, int pitch) {
        // Rounds toward minus infinity to a multiple of pitch: offset 37 with pitch 16 gives 32,
        // and -5 gives -((5+15)/16)*16 = -16.
        return offset >= 0 ? offset / pitch * pitch : -((-offset + pitch - 1) / pitch) * pitch;
    };
    // Tiles stay on a grid anchored at rect's corner whatever part is being repainted, so
    // separately repainted pieces line up; only tiles that touch the visible box are drawn.
    const int x0 = rect.left() + floorTo(box.left() - rect.left(), gw);
    const int y0 = rect.top() + floorTo(box.top() - rect.top(), gh);
    for (int y = y0; y <= box.bottom(); y += gh)
        for (int x = x0; x <= box.right(); x += gw) painter.drawImage(x, y, graphic);
    painter.restore();
}

void TCustomTransitionView::InvalidateDisplay(bool now) {
    if (window_) window_->invalidate(displayRect_, now);
}

void TCustomTransitionView::InvalidateAll() {
    if (window_) window_->invalidate(ClientRect(), false);
}

}  // namespace mtv
