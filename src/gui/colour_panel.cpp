/*
 * A fixed 44 x 20 sunken frame filled with the current colour that emits clicked on a left-button
 * release inside it.
 */
#include "gui/colour_panel.h"

#include <QMouseEvent>
#include <QPainter>

namespace mtv::gui {

ColourPanel::ColourPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(44, 20);
}

void ColourPanel::setColour(ColourValue colour) {
    // An unchanged colour causes no repaint.
    if (colour == colour_) return;
    colour_ = colour;
    update();
}

void ColourPanel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(contentsRect(), toQColor(colour_));
    painter.end();
    // The frame is drawn after the fill, so the sunken border stays on top of the colour.
    QFrame::paintEvent(event);
}

void ColourPanel::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the panel, after dragging away, emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

}  // namespace mtv::gui
