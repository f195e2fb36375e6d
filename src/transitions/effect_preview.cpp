#include "transitions/effect_preview.h"

#include "transitions/transition_view.h"

namespace mtv {

QImage renderTransitionFrame(const QImage& from, const QImage& to, int style, int progress) {
    TTransitionView view;
    view.SetManual(true);
    view.SetStyle(style);
    view.SetDisplayAnimate(from.size() == to.size() ? from : from.scaled(to.size(), Qt::IgnoreAspectRatio,
                                                                         Qt::SmoothTransformation));
    view.SetPicture(to);
    view.Start();
    view.SetProgress(progress);
    return view.displayAnimate();
}

}  // namespace mtv
