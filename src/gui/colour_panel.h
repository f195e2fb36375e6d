#pragma once
// A panel that shows a colour and opens the colour dialog when clicked.
#include "base/colour.h"

#include <QFrame>

namespace mtv::gui {

class ColourPanel : public QFrame {
    Q_OBJECT
public:
    explicit ColourPanel(QWidget* parent = nullptr);
    void setColour(ColourValue colour);
    ColourValue colour() const { return colour_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ColourValue colour_ = 0;
};

}  // namespace mtv::gui
