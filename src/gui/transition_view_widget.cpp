/*
 * Hosts a TTransitionView engine in a Qt widget: the widget keeps the engine's client size equal
 * to its own, hands it each paint event's painter and rectangle, and forwards mouse enter and
 * leave to optional callbacks. The engine asks for repaints and resizes through the private
 * TransitionViewWindow interface attached in the constructor.
 */
#include "gui/transition_view_widget.h"

#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QThread>

namespace mtv {

TransitionViewWidget::TransitionViewWidget(QWidget* parent) : QWidget(parent) {
    // The engine paints every pixel itself; nothing is erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    resize(TCustomTransitionView::DefaultSize, TCustomTransitionView::DefaultSize);
    // The engine learns its client size before the window is attached.
    view_.SetClientSize(width(), height());
    view_.AttachWindow(this);
}

TransitionViewWidget::~TransitionViewWidget() {
    // The engine is stopped first and detached second, while the widget is still whole.
    view_.Stop();
    view_.AttachWindow(nullptr);
}

void TransitionViewWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    view_.HandlePaint(painter, event->rect());
}

void TransitionViewWidget::resizeEvent(QResizeEvent*) { view_.SetClientSize(width(), height()); }

void TransitionViewWidget::enterEvent(QEnterEvent*) {
    if (OnMouseEnter) OnMouseEnter();
}

void TransitionViewWidget::leaveEvent(QEvent*) {
    if (OnMouseLeave) OnMouseLeave();
}

void TransitionViewWidget::invalidate(const QRect& area, bool now) {
    if (QThread::currentThread() != thread()) {
        // From the animation thread: the window's own thread paints.
        QMetaObject::invokeMethod(
            this, [this, area] { repaint(area); }, Qt::QueuedConnection);
    } else if (now) {
        // Immediate requests paint synchronously; others go through update, which Qt may merge
        // with pending ones.
        repaint(area);
    } else {
        update(area);
    }
}

// Resizing raises resizeEvent, which passes the new size on to the engine.
void TransitionViewWidget::resizeClient(int width, int height) { resize(width, height); }

}  // namespace mtv
