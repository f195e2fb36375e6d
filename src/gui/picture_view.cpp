/*
 * Paints a QImage on a fixed-size widget, either stretched over the whole control or centred at
 * its own size on the background colour.
 */
#include "gui/picture_view.h"

#include <QPainter>

namespace mtv::gui {

PictureView::PictureView(int width, int height, bool stretched, QWidget* parent)
    : QWidget(parent), stretched_(stretched) {
    setFixedSize(width, height);
    // paintEvent always fills the whole rectangle first, so Qt need not erase the widget before
    // painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureView::setPicture(const QImage& picture) {
    // Equal cache keys mean the same image data, so nothing is repainted.
    if (picture.cacheKey() == picture_.cacheKey()) return;
    picture_ = picture;
    update();
}

void PictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    if (picture_.isNull()) return;
    if (stretched_) {
        painter.drawImage(rect(), picture_);
    } else {
        // Example: a 100×80 picture on a 200×200 view gets its top-left corner at (50,60).
        QRect placed(QPoint(0, 0), picture_.size());
        placed.moveCenter(rect().center());
        painter.drawImage(placed.topLeft(), picture_);
    }
}

}  // namespace mtv::gui
