#pragma once
// A fixed-size picture: a QImage shown at its own size or stretched to the
// control, on a plain colour where it leaves room.
#include <QColor>
#include <QImage>
#include <QWidget>

namespace mtv::gui {

class PictureView : public QWidget {
public:
    PictureView(int width, int height, bool stretched, QWidget* parent = nullptr);

    // Repaints only when the picture is another one.
    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }
    void setBackground(QColor colour) { background_ = colour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    bool stretched_;
    QColor background_ = Qt::black;
};

}  // namespace mtv::gui
