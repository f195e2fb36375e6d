#include "transitions/transition_view.h"

#include "base/numbers.h"
#include "transitions/animate_thread.h"
#include "transitions/pixel_blit.h"
#include "transitions/pixel_rows.h"

#include <QCoreApplication>
#include <QObject>
#include <QPainter>
#include <QRegion>
#include <QThread>
#include <algorithm>
#include <chrono>

namespace mtv {

QSize ProgressScaledSize(int W, int H, int progress) {
    if (W <= 0 || H <= 0) return QSize(0, 0);
    if (H > W) {
        const int Y = mulDiv(H, progress, 100);
        return QSize(mulDiv(Y, W, H), Y);
    }
    const int X = mulDiv(W, progress, 100);
    return QSize(X, mulDiv(X, H, W));
}

// Receives the animation thread's end on the owner's thread.
class ThreadEndReceiver : public QObject {
public:
    explicit ThreadEndReceiver(TCustomTransitionView& view) : view_(view) {}
    bool event(QEvent* e) override {
        if (e->type() != ThreadEndMessage) return QObject::event(e);
        view_.HandleThreadEnd();
        return true;
    }

private:
    TCustomTransitionView& view_;
};

namespace {

int64_t tickCount() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A value fixed for one transition and new for the next, as a bitmap handle
// would be: a counter scrambled so that its bits vary.
uint32_t nextTransitionSeed() {
    static std::atomic<uint64_t> counter{0};
    uint64_t z = (++counter) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return uint32_t(z ^ (z >> 31));
}

// The part of the painter's logical coordinates that can be painted.
QRect visibleArea(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    QRect area = painter.transform().inverted().mapRect(QRect(0, 0, device->width(), device->height()));
    if (painter.hasClipping()) area &= painter.clipBoundingRect().toAlignedRect();
    return area;
}

bool isVisible(const QPainter& painter, const QRect& rect) { return rect.intersects(visibleArea(painter)); }

// The bitmap as an RGB32 picture of exactly width x height: b's pixels where
// it overlaps, the old ones elsewhere.
void copyInto(QImage& target, const QImage& bitmap) {
    const QImage source = bitmap.convertToFormat(QImage::Format_RGB32);
    if (source.size() == target.size()) target = source;
    else copyWhole(target, source);
}

void drawNearest(QPainter& painter, const QRect& target, const QImage& image, const QRect& source) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, image, source);
}

}  // namespace

TCustomTransitionView::TCustomTransitionView() : threadEndReceiver_(std::make_unique<ThreadEndReceiver>(*this)) {}

TCustomTransitionView::~TCustomTransitionView() {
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
    if (style == style_ || style < 0 || style > StyleCount) return;
    {
        std::scoped_lock lock(criticalSection_);
        style_ = style;
    }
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
    if (!busy_) progress_ = reverse_ ? 100 : 0;
    else if (!manual) Animate();  // an interrupted transition resumes by itself
}

void TCustomTransitionView::SetStep(int step) { step_ = std::clamp(step, 1, 100); }

void TCustomTransitionView::SetDelay(int milliseconds) { delay_ = std::clamp(milliseconds, 0, 0xFFFF); }

void TCustomTransitionView::Start() {
    if (picture_.isNull() || busy_) return;
    busy_ = true;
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
        if (!picture_.hasAlphaChannel()) {
            nextpic_ = picture_.convertToFormat(QImage::Format_RGB32);
        } else {
            // The picture's transparent parts show the control's colour.
            nextpic_ = filledPicture(W, H, pixelOf(color_));
            QPainter painter(&nextpic_);
            painter.drawImage(0, 0, picture_);
        }
    }
    transitionSeed_ = nextTransitionSeed();
    {
        std::scoped_lock lock(screenLock_);
        if (screen_.size() != QSize(W, H)) screen_ = filledPicture(W, H, 0xFF000000u);
    }
    pictureRect_ = QRect(0, 0, W, H);
    CalcDisplayRect();
    {
        std::scoped_lock lock(screenLock_, previousLock_);
        screen_ = previouspic_;
    }
    progress_ = reverse_ ? 100 : 0;
    InvalidateAll();
    DoStart(nextpic_, previouspic_);
}

void TCustomTransitionView::RenderFrame() {
    std::scoped_lock canvases(nextLock_, screenLock_);
    const int W = pictureRect_.width(), H = pictureRect_.height();
    if (nextpic_.isNull() || W <= 0 || H <= 0) return;
    // A screen someone still holds a copy of is replaced, not copied first.
    if (screen_.size() != QSize(W, H) || !screen_.isDetached()) screen_ = QImage(W, H, QImage::Format_RGB32);
    {
        std::scoped_lock lock(previousLock_);
        copyWhole(screen_, previouspic_);
    }
    DoBeforeNewFrame(nextpic_, screen_);
    const int progress = progress_;
    const int style = style_;
    if (progress == 100) {
        copyWhole(screen_, nextpic_);
    } else if (progress > 0) {
        if (style == 0) {
            DoCustomDraw(nextpic_, screen_);
        } else if (nextpic_.size() == QSize(W, H) && screen_.size() == QSize(W, H)) {
            // (an event handler may have swapped a bitmap for one of another size)
            const QSize scaled = ProgressScaledSize(W, H, progress);
            const EffectArgs args{screen_, nextpic_, W, H, scaled.width(), scaled.height(), progress, transitionSeed_};
            StyleTable()[size_t(style - 1)].routine(args);
        }
    }
    DoAfterNewFrame(nextpic_, screen_);
}

void TCustomTransitionView::SetProgress(int p) {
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
    busy_ = false;
    {
        std::scoped_lock lock(nextLock_, previousLock_);
        nextpic_ = QImage();
        previouspic_ = QImage();
    }
    if (destroying_) return;
    if (!stopping_) DoComplete();
    DoStop();
}

void TCustomTransitionView::Stop() {
    if (!busy_ || stopping_) return;
    stopping_ = true;
    try {
        if (manual_ || !StopAnimationThread()) Finish();
    } catch (...) {
        stopping_ = false;
        throw;
    }
    stopping_ = false;
}

void TCustomTransitionView::Clear() {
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

TCustomTransitionView::AdvanceResult TCustomTransitionView::Advance(int step) {
    const int64_t start = tickCount();
    const int progress = progress_;
    int next;
    if (!reverse_) next = progress < 100 - step ? progress + step : 100;
    else next = step < progress ? progress - step : 0;
    SetProgress(next);
    const bool more = !((reverse_ && progress_ == 0) || (!reverse_ && progress_ == 100));
    return {more, start, int(tickCount() - start)};
}

void TCustomTransitionView::Animate() {
    if (threaded_) {
        thread_ = new TAnimateThread(*this);
        static constexpr QThread::Priority priorities[] = {
            QThread::IdlePriority, QThread::LowestPriority,  QThread::LowPriority,         QThread::NormalPriority,
            QThread::HighPriority, QThread::HighestPriority, QThread::TimeCriticalPriority};
        thread_->start(priorities[threadPriority_]);
        return;
    }
    int step = step_;
    for (;;) {
        const AdvanceResult advance = Advance(step);
        if (!advance.more || !busy_ || manual_ || stopping_) break;
        const int delay = delay_;
        if (delay - advance.elapsedMs >= 0) {
            // Let the application run until this frame's time is up.
            const int64_t deadline = advance.startMs + delay;
            while (tickCount() < deadline && !manual_ && !stopping_) {
                QCoreApplication::processEvents(QEventLoop::AllEvents);
                if (tickCount() < deadline) QThread::msleep(1);
            }
            step = step_;
        } else if (exactTiming_ && delay > 0) {
            step = mulDiv(step_, advance.elapsedMs, delay);
        }
    }
    if (stopping_ || !manual_) Finish();
}

bool TCustomTransitionView::StopAnimationThread() {
    if (!thread_) return false;
    if (QThread::currentThread() == thread_) {
        // Asked from inside the animation: it ends after this frame.
        thread_->requestInterruption();
        return true;
    }
    thread_->requestInterruption();
    thread_->wait();
    if (thread_->Started()) {
        QCoreApplication::sendPostedEvents(threadEndReceiver_.get(), ThreadEndMessage);
        if (thread_) HandleThreadEnd();  // the message went astray; end the thread all the same
    } else {
        QEvent message(ThreadEndMessage);
        QCoreApplication::sendEvent(threadEndReceiver_.get(), &message);
    }
    return true;
}

void TCustomTransitionView::HandleThreadEnd() {
    if (!thread_) return;
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    if (stopping_ || !manual_) Finish();
}

// ----------------------------------------------------------------- display --

void TCustomTransitionView::SetFrameWidth(int width) {
    width = std::max(width, 0);
    if (width == frameWidth_) return;
    frameWidth_ = width;
    if (autoSize_) AdjustSize();
    if (!ScreenEmpty()) {
        CalcDisplayRect();
        InvalidateAll();
    }
}

void TCustomTransitionView::SetFrameColor(ColourValue colour) {
    if (colour == frameColor_) return;
    frameColor_ = colour;
    if (frameWidth_ > 0 && !ScreenEmpty()) InvalidateAll();
}

void TCustomTransitionView::SetCenter(bool center) {
    if (center == center_) return;
    center_ = center;
    CalcDisplayRect();
    if (!ScreenEmpty()) InvalidateAll();
}

void TCustomTransitionView::SetStretch(bool stretch) {
    if (stretch == stretch_) return;
    stretch_ = stretch;
    CalcDisplayRect();
    if (!ScreenEmpty()) InvalidateAll();
}

void TCustomTransitionView::SetProportional(bool proportional) {
    if (proportional == proportional_) return;
    proportional_ = proportional;
    CalcDisplayRect();
    if (!ScreenEmpty()) InvalidateAll();
}

void TCustomTransitionView::SetAutoSize(bool autoSize) {
    if (autoSize == autoSize_) return;
    autoSize_ = autoSize;
    if (autoSize_) AdjustSize();
}

void TCustomTransitionView::AdjustSize() {
    if (picture_.isNull() || align_ == alClient) return;
    int width = picture_.width() + 2 * frameWidth_;
    int height = picture_.height() + 2 * frameWidth_;
    if (align_ == alTop || align_ == alBottom) width = clientWidth_;
    if (align_ == alLeft || align_ == alRight) height = clientHeight_;
    SetClientSize(width, height);
    if (window_) window_->resizeClient(width, height);
}

void TCustomTransitionView::SetClientSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == clientWidth_ && height == clientHeight_) return;
    clientWidth_ = width;
    clientHeight_ = height;
    CalcDisplayRect();
    if (!ScreenEmpty()) InvalidateAll();
}

void TCustomTransitionView::CalcDisplayRect() {
    const int cw = clientWidth_ - 2 * frameWidth_, ch = clientHeight_ - 2 * frameWidth_;
    int w = pictureRect_.width(), h = pictureRect_.height();
    if (proportional_ && w > 0 && h > 0 && (stretch_ || w > cw || h > ch)) {
        if (double(ch) / h > double(cw) / w) {
            h = mulDiv(h, cw, w);
            w = cw;
        } else {
            w = mulDiv(w, ch, h);
            h = ch;
        }
    } else if (stretch_) {
        w = cw;
        h = ch;
    }
    int left = frameWidth_, top = frameWidth_;
    if (center_) {
        left += (cw - w) / 2;
        top += (ch - h) / 2;
    }
    displayRect_ = QRect(left, top, w, h);
    if (oldFromBackground_ && busy_) PaintOldFromBackground();
}

void TCustomTransitionView::PaintOldFromBackground() {
    const QRect display = displayRect_;
    if (display.width() > 0 && display.height() > 0) {
        // Exactly the background under the display rectangle, scaled to the picture.
        QImage under = filledPicture(display.width(), display.height(), 0xFF000000u);
        {
            QPainter painter(&under);
            painter.translate(-display.topLeft());
            DrawBackground(painter, ClientRect());
        }
        std::scoped_lock lock(previousLock_);
        if (!previouspic_.isNull())
            stretchBlock(previouspic_, {0, 0, pictureRect_.width(), pictureRect_.height()}, under,
                         {0, 0, under.width(), under.height()});
    }
    if (busy_ && manual_ && !stopping_) RenderFrame();
}

void TCustomTransitionView::HandlePaint(QPainter& painter, const QRect& area) {
    if (inPaint_) return;
    inPaint_ = true;
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{inPaint_};
    std::scoped_lock lock(screenLock_);
    if (!screen_.isNull() && displayRect_.contains(area)) drawNearest(painter, displayRect_, screen_, pictureRect_);
    else PaintTo(painter);
}

void TCustomTransitionView::PaintTo(QPainter& painter) {
    const QRect client = ClientRect();
    {
        std::scoped_lock lock(screenLock_);
        if (screen_.isNull()) return DrawBackground(painter, client);
        if (isVisible(painter, displayRect_)) drawNearest(painter, displayRect_, screen_, pictureRect_);
    }
    const QRect framed = displayRect_.adjusted(-frameWidth_, -frameWidth_, frameWidth_, frameWidth_);
    if (frameWidth_ > 0 && isVisible(painter, framed)) {
        // The frame line lies inside the framed rectangle, round the display.
        painter.save();
        painter.setClipRegion(QRegion(framed).subtracted(QRegion(displayRect_)), Qt::IntersectClip);
        painter.fillRect(framed, toQColor(frameColor_));
        painter.restore();
    }
    painter.save();
    painter.setClipRegion(QRegion(client).subtracted(QRegion(framed)), Qt::IntersectClip);
    DrawBackground(painter, client);
    painter.restore();
}

void TCustomTransitionView::DrawBackground(QPainter& painter, const QRect& rect) {
    if (!isVisible(painter, rect)) return;
    const TBackgroundMode mode = bgPicture_.isNull() ? bmNone : bgMode_;
    const QColor colour = toQColor(color_);
    switch (mode) {
    case bmTiled:
        TileDraw(painter, rect, bgPicture_);
        break;
    case bmStretched:
        drawNearest(painter, rect, bgPicture_, bgPicture_.rect());
        break;
    case bmCentered: {
        const QRect placed(rect.left() + (rect.width() - bgPicture_.width()) / 2,
                           rect.top() + (rect.height() - bgPicture_.height()) / 2, bgPicture_.width(),
                           bgPicture_.height());
        painter.drawImage(placed.topLeft(), bgPicture_);
        painter.save();
        painter.setClipRegion(QRegion(rect).subtracted(QRegion(placed)), Qt::IntersectClip);
        painter.fillRect(rect, colour);
        painter.restore();
        break;
    }
    case bmNone:
        painter.fillRect(rect, colour);
        break;
    }
}

void TCustomTransitionView::TileDraw(QPainter& painter, const QRect& rect, const QImage& graphic) {
    const int gw = graphic.width(), gh = graphic.height();
    const QRect box = visibleArea(painter) & rect;
    if (box.isEmpty() || gw <= 0 || gh <= 0) return;
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    // The first tile corner at or before the clip box on the grid anchored at rect.
    auto floorTo = [](int offset, int pitch) { return offset >= 0 ? offset / pitch * pitch : -((-offset + pitch - 1) / pitch) * pitch; };
    const int x0 = rect.left() + floorTo(box.left() - rect.left(), gw);
    const int y0 = rect.top() + floorTo(box.top() - rect.top(), gh);
    for (int y = y0; y <= box.bottom(); y += gh)
        for (int x = x0; x <= box.right(); x += gw) painter.drawImage(x, y, graphic);
    painter.restore();
}

void TCustomTransitionView::InvalidateDisplay(bool now) {
    if (window_) window_->invalidate(displayRect_, now);
}

void TCustomTransitionView::InvalidateAll() {
    if (window_) window_->invalidate(ClientRect(), false);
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
