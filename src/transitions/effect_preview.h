#pragma once
// One frame of one effect, composed exactly as the engine composes it in
// manual mode: the outgoing picture becomes the screen, the incoming one the
// picture, Start, then the progress. For choosing and checking effects.
#include <QImage>

namespace mtv {

// `from` is fitted to `to`'s size first (stretched) when the sizes differ.
QImage renderTransitionFrame(const QImage& from, const QImage& to, int style, int progress);

}  // namespace mtv
