#include "transitions/effect_preview.h"

#include "transitions/frame_composer.h"
#include "transitions/transition_view.h"

namespace mtv {

QImage renderTransitionFrame(const QImage& from, const QImage& to, int style, int progress) {
    // As an engine with its default colour composes it, without the engine.
    const QImage incoming = opaqueIncoming(to, TCustomTransitionView::clBtnFace);
    return composeTransitionFrame(from, incoming, style, progress, nextTransitionSeed());
}

}  // namespace mtv
