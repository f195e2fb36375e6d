/*
 * Holds the state of one transition and carries it from start to end. Start marks the view busy
 * and calls Prepare, which builds previouspic_ (the old screen, or a black picture that is then
 * filled from the background), nextpic_ (the incoming picture made opaque), a seed and screen_;
 * Animate then runs unless the view is manual. Each SetProgress renders a frame under
 * criticalSection_: previouspic_ is copied into screen_, and the effect is drawn over it from
 * nextpic_. Finish drops both pictures and fires the end events, and Stop and Shutdown both lead
 * there. screenLock_, nextLock_ and previousLock_ guard the three bitmaps; where several are
 * needed, one scoped_lock takes them together.
 */
#include "transitions/transition_view.h"

#include "transitions/animate_thread.h"
#include "transitions/frame_composer.h"
#include "transitions/pixel_blit.h"
#include "transitions/pixel_rows.h"

#include <algorithm>

// The engine's state and its one transition: pictures, effect, start,
// progress, end. The animation (transition_animation.cpp) and the display
// (transition_display.cpp) are the other two parts of the class.
namespace mtv {
namespace {

// The bitmap as an RGB32 picture of exactly width x height: b's pixels where
// it overlaps, the old ones elsewhere.
void copyInto(QImage& target, const QImage& bitmap) {
    // Same-size sources replace the target outright; any other size goes through copyWhole into
    // the target as it stands.
    const QImage source = bitmap.convertToFormat(QImage::Format_RGB32);
    if (source.size() == target.size()) target = source;
    else copyWhole(target, source);
}

}  // namespace

TCustomTransitionView::TCustomTransitionView()
    : threadEndReceiver_(std::make_unique<ThreadEndReceiver>(*this)) {}

TCustomTransitionView::~TCustomTransitionView() { Shutdown(); }

void TCustomTransitionView::Shutdown() {
    // Set first, so that a Finish reached from Stop or the thread end skips the events, and
    // SetPicture skips resizing.
    destroying_ = true;
    try {
        Stop();
        StopAnimationThread();
    } catch (...) {
        // Nothing may escape a destructor; the bitmaps go with the object.
    }
}

// ---------------------------------------------------------------- pictures --

void TCustomTransitionView::SetPicture(const QImage& picture) {
    picture_ = picture;
    if (destroying_) return;
    if (autoSize_ && !picture_.isNull()) AdjustSize();
    DoChange();
}

void TCustomTransitionView::SetBgPicture(const QImage& picture) {
    bgPicture_ = picture;
    if (bgMode_ == bmNone) return;
    if (oldFromBackground_ && busy_) PaintOldFromBackground();
    InvalidateAll();
}

void TCustomTransitionView::SetBgMode(TBackgroundMode mode) {
    if (mode == bgMode_) return;
    bgMode_ = mode;
    if (bgPicture_.isNull()) return;
    if (oldFromBackground_ && busy_) PaintOldFromBackground();
    InvalidateAll();
}

QImage TCustomTransitionView::displayAnimate() const {
    std::scoped_lock lock(screenLock_);
    return screen_;
}

void TCustomTransitionView::SetDisplayAnimate(const QImage& bitmap) {
    std::scoped_lock lock(screenLock_);
    screen_ = bitmap.convertToFormat(QImage::Format_RGB32);
}

QImage TCustomTransitionView::nextpic() const {
    std::scoped_lock lock(nextLock_);
    return nextpic_;
}

void TCustomTransitionView::SetNextpic(const QImage& bitmap) {
    std::scoped_lock lock(nextLock_);
    // Ignored outside a transition or before Prepare has made the picture, so a replacement never
    // creates nextpic_ and takes the size of the existing one.
    if (busy_ && !nextpic_.isNull()) copyInto(nextpic_, bitmap);
}

QImage TCustomTransitionView::previouspic() const {
    std::scoped_lock lock(previousLock_);
    return previouspic_;
}

void TCustomTransitionView::SetPreviouspic(const QImage& bitmap) {
    std::scoped_lock lock(previousLock_);
    if (busy_ && !previouspic_.isNull()) copyInto(previouspic_, bitmap);
}

bool TCustomTransitionView::ScreenEmpty() const {
    std::scoped_lock lock(screenLock_);
    return screen_.isNull();
}

// ------------------------------------------------------------------ effect --

void TCustomTransitionView::SetStyle(int style) {
    // 0 (Custom) through StyleCount are accepted, and anything else is dropped silently; the new
    // value is written under criticalSection_ so that it never changes halfway through a
    // SetProgress render.
    if (style == style_ || style < 0 || style > StyleCount) return;
    {
        std::scoped_lock lock(criticalSection_);
        style_ = style;
    }
    // A manual transition has no animation to redraw it, so the current progress is rendered again
    // at once in the new style.
    if (busy_ && manual_ && !stopping_) {
        RenderFrame();
        InvalidateDisplay(false);
    }
}

void TCustomTransitionView::SetStyleName(std::string_view name) {
    if (const auto style = styleNumberOf(name)) SetStyle(*style);
}

// ----------------------------------------------------------------- running --

void TCustomTransitionView::SetManual(bool manual) {
    if (manual == manual_) return;
    manual_ = manual;
    StopAnimationThread();
    // An idle view is rewound to the end it starts from: 100 when reversed, 0 otherwise.
    if (!busy_) progress_ = reverse_ ? 100 : 0;
    else if (!manual) Animate();  // an interrupted transition resumes by itself
}

// Step is kept within 1..100 and the delay within 0..65535 ms.
void TCustomTransitionView::SetStep(int step) { step_ = std::clamp(step, 1, 100); }

void TCustomTransitionView::SetDelay(int milliseconds) {
    delay_ = std::clamp(milliseconds, 0, 0xFFFF);
}

void TCustomTransitionView::Start() {
    // Nothing happens without a picture, and a second Start during a transition is ignored.
    if (picture_.isNull() || busy_) return;
    busy_ = true;
    // A failure in Prepare or Animate drops both pictures and clears busy_ before rethrowing, so
    // the view is idle again and a later Start can run.
    try {
        Prepare();
        if (!manual_ && !stopping_) Animate();
    } catch (...) {
        {
            std::scoped_lock lock(nextLock_, previousLock_);
            nextpic_ = QImage();
            previouspic_ = QImage();
        }
        busy_ = false;
        throw;
    }
}

void TCustomTransitionView::Prepare() {
    const int W = picture_.width(), H = picture_.height();
    {
        std::scoped_lock lock(previousLock_, screenLock_);
        // The visible screen becomes the old picture only with overDraw_ and a matching size.
        // Otherwise it starts black, and oldFromBackground_ makes CalcDisplayRect (below) fill it
        // from the background, because busy_ is already true.
        if (overDraw_ && !screen_.isNull() && screen_.size() == QSize(W, H)) {
            oldFromBackground_ = false;
            previouspic_ = screen_.convertToFormat(QImage::Format_RGB32);
        } else {
            oldFromBackground_ = true;
            previouspic_ = filledPicture(W, H, 0xFF000000u);
        }
    }
    {
        std::scoped_lock lock(nextLock_);
        // The picture's transparent parts show the control's colour.
        nextpic_ = opaqueIncoming(picture_, color_);
    }
    transitionSeed_ = nextTransitionSeed();
    {
        std::scoped_lock lock(screenLock_);
        if (screen_.size() != QSize(W, H)) screen_ = filledPicture(W, H, 0xFF000000u);
    }
    // pictureRect_ must be set before CalcDisplayRect, since PaintOldFromBackground scales into
    // this size.
    pictureRect_ = QRect(0, 0, W, H);
    CalcDisplayRect();
    {
        std::scoped_lock lock(screenLock_, previousLock_);
        // The first frame shown is the old picture unchanged.
        screen_ = previouspic_;
    }
    progress_ = reverse_ ? 100 : 0;
    InvalidateAll();
    DoStart(nextpic_, previouspic_);
}

void TCustomTransitionView::RenderFrame() {
    // Locks are taken as nextLock_ and screenLock_ together, then previousLock_ inside them.
    std::scoped_lock canvases(nextLock_, screenLock_);
    const int W = pictureRect_.width(), H = pictureRect_.height();
    if (nextpic_.isNull() || W <= 0 || H <= 0) return;
    // A screen someone still holds a copy of is replaced, not copied first.
    if (screen_.size() != QSize(W, H) || !screen_.isDetached())
        screen_ = QImage(W, H, QImage::Format_RGB32);
    {
        std::scoped_lock lock(previousLock_);
        copyWhole(screen_, previouspic_);
    }
    DoBeforeNewFrame(nextpic_, screen_);
    const int progress = progress_;
    const int style = style_;
    // The custom-draw event is used only strictly between 0 and 100; both ends of a Custom
    // transition go to drawTransitionStep.
    if (style == 0 && progress > 0 && progress < 100) DoCustomDraw(nextpic_, screen_);
    else drawTransitionStep(screen_, nextpic_, style, progress, transitionSeed_);
    DoAfterNewFrame(nextpic_, screen_);
}

void TCustomTransitionView::SetProgress(int p) {
    // Clamped before the comparison, so 150 counts as 100 and is skipped when progress is already
    // 100.
    p = std::clamp(p, 0, 100);
    if (!busy_ || p == progress_) return;
    {
        std::scoped_lock lock(criticalSection_);
        progress_ = p;
        RenderFrame();
    }
    InvalidateDisplay(true);
    DoProgress();
}

void TCustomTransitionView::Finish() {
    // A transition ends once, whichever way its end arrives.
    if (!busy_) return;
    // Cleared before any event fires, so a Finish reached again from an event handler returns at
    // once.
    busy_ = false;
    {
        std::scoped_lock lock(nextLock_, previousLock_);
        nextpic_ = QImage();
        previouspic_ = QImage();
    }
    if (destroying_) return;
    // OnComplete fires only for a transition that ran to its end; OnStop fires for every ending.
    if (!stopping_) DoComplete();
    DoStop();
}

void TCustomTransitionView::Stop() {
    if (!busy_ || stopping_) return;
    stopping_ = true;
    try {
        // A manual view, or one with no animation thread, finishes here; otherwise the end of the
        // thread leads to Finish. stopping_ keeps a nested Stop out and is reset even when an
        // exception propagates.
        if (manual_ || !StopAnimationThread()) Finish();
    } catch (...) {
        stopping_ = false;
        throw;
    }
    stopping_ = false;
}

void TCustomTransitionView::Clear() {
    // A running transition keeps its screen.
    if (busy_) return;
    {
        std::scoped_lock lock(screenLock_);
        if (screen_.isNull()) return;
        screen_ = QImage();
    }
    pictureRect_ = QRect();
    displayRect_ = QRect();
    InvalidateAll();
}

// ------------------------------------------------------------------ events --

void TCustomTransitionView::DoChange() {
    if (OnChange) OnChange(*this);
}
void TCustomTransitionView::DoProgress() {
    if (OnProgress) OnProgress(*this);
}
void TCustomTransitionView::DoCustomDraw(QImage& picture, QImage& screen) {
    if (OnCustomDraw) OnCustomDraw(*this, picture, screen);
}
void TCustomTransitionView::DoBeforeNewFrame(QImage& picture, QImage& screen) {
    if (OnBeforeNewFrame) OnBeforeNewFrame(*this, picture, screen);
}
void TCustomTransitionView::DoAfterNewFrame(QImage& picture, QImage& screen) {
    if (OnAfterNewFrame) OnAfterNewFrame(*this, picture, screen);
}
void TCustomTransitionView::DoComplete() {
    if (OnComplete) OnComplete(*this);
}
void TCustomTransitionView::DoStart(QImage& picture, QImage& screen) {
    if (OnStart) OnStart(*this, picture, screen);
}
void TCustomTransitionView::DoStop() {
    if (OnStop) OnStop(*this);
}

}  // namespace mtv
