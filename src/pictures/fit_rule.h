#pragma once
// The size of a w x h picture fitted, undistorted, into a W x H box.
#include <QSize>

namespace mtv {

// The largest box the photos are pre-processed into (the DVD frame).
inline constexpr int PreprocessBoxWidth = 720;
inline constexpr int PreprocessBoxHeight = 576;

// If H/h > W/w: W wide and MulDiv(h, W, w) high; otherwise MulDiv(w, H, h)
// wide and H high. The picture may grow or shrink. An empty picture or box
// gives an empty size.
QSize fitSize(int w, int h, int boxWidth, int boxHeight);
inline QSize fitSize(QSize picture, QSize box) {
    return fitSize(picture.width(), picture.height(), box.width(), box.height());
}

}  // namespace mtv
