#pragma once
// The window of a transition engine: it forwards paint, resize and mouse
// messages to the engine and repaints when the engine asks, from whichever
// thread the asking comes.
#include "transitions/transition_view.h"

#include <QWidget>
#include <functional>

namespace mtv {

class TransitionViewWidget : public QWidget, private TransitionViewWindow {
public:
    explicit TransitionViewWidget(QWidget* parent = nullptr);
    ~TransitionViewWidget() override;

    TTransitionView& view() { return view_; }

    std::function<void()> OnMouseEnter, OnMouseLeave;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void invalidate(const QRect& area, bool now) override;
    void resizeClient(int width, int height) override;

    TTransitionView view_;
};

}  // namespace mtv
