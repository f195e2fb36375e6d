#include "pictures/fit_rule.h"

#include "base/numbers.h"

#include <algorithm>

namespace mtv {

QSize fitSize(int w, int h, int boxWidth, int boxHeight) {
    if (w <= 0 || h <= 0 || boxWidth <= 0 || boxHeight <= 0) return {};
    // A sliver of a picture keeps at least one pixel across.
    if (double(boxHeight) / h > double(boxWidth) / w) return {boxWidth, std::max(1, mulDiv(h, boxWidth, w))};
    return {std::max(1, mulDiv(w, boxHeight, h)), boxHeight};
}

}  // namespace mtv
