#pragma once
// The transition engine. It turns an outgoing picture into an incoming one
// through one of the 172 effects of the style table: three RGB32 bitmaps of
// the incoming picture's size (the outgoing picture, the incoming picture and
// the composed frame, "the screen") and a progress from 0 to 100. In manual
// mode the caller sets the progress and the engine composes exactly that frame
// (the video generator works this way, without any window); in automatic mode
// the engine advances by itself, on a worker thread or pumping the
// application's events.
//
// The engine is headless: a window (the Qt widget of the desktop program)
// attaches itself through TransitionViewWindow, forwards its paint and resize
// messages, and is asked to repaint.
#include "base/colour.h"
#include "transitions/frame_composer.h"
#include "transitions/style_table.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

class QPainter;
class QObject;

namespace mtv {

enum TBackgroundMode { bmNone = 0, bmTiled = 1, bmStretched = 2, bmCentered = 3 };
enum TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// What the engine asks of the window that shows it.
class TransitionViewWindow {
public:
    virtual ~TransitionViewWindow() = default;
    // Marks the area for repainting; with `now`, repaints it at once. May be
    // called from the animation thread.
    virtual void invalidate(const QRect& area, bool now) = 0;
    // Automatic sizing wants this client size.
    virtual void resizeClient(int width, int height) = 0;
};

class TAnimateThread;

class TCustomTransitionView {
public:
    using TNotifyEvent = std::function<void(TCustomTransitionView& sender)>;
    using TCustomDrawEvent =
        std::function<void(TCustomTransitionView& sender, QImage& picture, QImage& screen)>;

    static constexpr int DefaultStyle = 51;
    static constexpr int DefaultStep = 4;
    static constexpr int DefaultDelay = 40;
    static constexpr int DefaultSize = 100;
    static constexpr ColourValue clBtnFace = ColourValue(0x8000000F);
    static constexpr ColourValue clActiveBorder = ColourValue(0x8000000A);

    TCustomTransitionView();
    virtual ~TCustomTransitionView();
    TCustomTransitionView(const TCustomTransitionView&) = delete;
    TCustomTransitionView& operator=(const TCustomTransitionView&) = delete;

    // ------------------------------------------------------------ pictures --
    // The incoming picture, any format; a null image holds no graphic.
    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture);
    bool IsPictureEmpty() const { return picture_.isNull(); }
    const QImage& BgPicture() const { return bgPicture_; }
    void SetBgPicture(const QImage& picture);
    TBackgroundMode BgMode() const { return bgMode_; }
    void SetBgMode(TBackgroundMode mode);
    // Fills background areas and the part of nextpic the picture leaves uncovered.
    ColourValue Color() const { return color_; }
    void SetColor(ColourValue colour) { color_ = colour; }

    // The screen (a shared copy, safe to keep while the engine goes on) and
    // its assignment, which copies the bitmap in, size included.
    QImage displayAnimate() const;
    void SetDisplayAnimate(const QImage& bitmap);
    // The incoming and outgoing bitmaps; null unless Busy. Assigning copies
    // into the existing bitmap (at its size) and does nothing when there is none.
    QImage nextpic() const;
    void SetNextpic(const QImage& bitmap);
    QImage previouspic() const;
    void SetPreviouspic(const QImage& bitmap);

    // -------------------------------------------------------------- effect --
    int Style() const { return style_; }
    void SetStyle(int style);
    std::string StyleName() const { return std::string(styleNameOf(style_)); }
    void SetStyleName(std::string_view name);

    // ------------------------------------------------------------- running --
    bool Manual() const { return manual_; }
    void SetManual(bool manual);
    int Step() const { return step_; }
    void SetStep(int step);
    int Delay() const { return delay_; }
    void SetDelay(int milliseconds);
    bool Reverse() const { return reverse_; }
    void SetReverse(bool reverse) { reverse_ = reverse; }
    bool ExactTiming() const { return exactTiming_; }
    void SetExactTiming(bool exact) { exactTiming_ = exact; }
    bool OverDraw() const { return overDraw_; }
    void SetOverDraw(bool overDraw) { overDraw_ = overDraw; }
    bool Threaded() const { return threaded_; }
    void SetThreaded(bool threaded) { threaded_ = threaded; }
    TThreadPriority ThreadPriority() const { return threadPriority_; }
    void SetThreadPriority(TThreadPriority priority) { threadPriority_ = priority; }

    // Prepares a transition from the current outgoing picture to Picture and,
    // in automatic mode, runs it. Nothing happens without a picture or while Busy.
    virtual void Start();
    // Ends a Busy transition at once: OnStop fires, OnComplete does not.
    virtual void Stop();
    // Empties the screen; ignored while Busy or when it is empty already.
    virtual void Clear();
    // Composes the frame of progress p (above 100 counts as 100); ignored
    // when not Busy or when p is the current progress.
    void SetProgress(int p);

    int Progress() const { return progress_; }
    bool Busy() const { return busy_; }
    bool Stopping() const { return stopping_; }
    bool InPaint() const { return inPaint_; }
    bool OldFromBackground() const { return oldFromBackground_; }
    QRect PictureRect() const { return pictureRect_; }
    QRect DisplayRect() const { return displayRect_; }
    bool HasAnimationThread() const { return thread_ != nullptr; }
    // Fixed for one transition, new for the next: the seed of the seeded
    // effects and the direction bit of the rotating ones.
    uint32_t TransitionSeed() const { return transitionSeed_; }

    // ------------------------------------------------------------- display --
    int FrameWidth() const { return frameWidth_; }
    void SetFrameWidth(int width);
    ColourValue FrameColor() const { return frameColor_; }
    void SetFrameColor(ColourValue colour);
    bool Center() const { return center_; }
    void SetCenter(bool center);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);
    bool Proportional() const { return proportional_; }
    void SetProportional(bool proportional);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    TAlign Align() const { return align_; }
    void SetAlign(TAlign align) { align_ = align; }

    // ------------------------------------------------------------- window --
    void AttachWindow(TransitionViewWindow* window) { window_ = window; }
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    // The window was resized.
    void SetClientSize(int width, int height);
    // A paint message for `area`: straight from the screen when the area lies
    // inside the display rectangle, otherwise through PaintTo.
    void HandlePaint(QPainter& painter, const QRect& area);
    virtual void PaintTo(QPainter& painter);
    virtual void DrawBackground(QPainter& painter, const QRect& rect);

    // -------------------------------------------------------------- events --
    TNotifyEvent OnChange, OnProgress, OnComplete, OnStop;
    TCustomDrawEvent OnStart, OnBeforeNewFrame, OnAfterNewFrame, OnCustomDraw;

protected:
    // Stops everything before the object goes: no event fires from here on.
    // The most derived destructor calls it first, so that an animation thread
    // never calls into a half-destroyed object; the base destructor again.
    void Shutdown();

    virtual void DoChange();
    virtual void DoProgress();
    virtual void DoCustomDraw(QImage& picture, QImage& screen);
    virtual void DoBeforeNewFrame(QImage& picture, QImage& screen);
    virtual void DoAfterNewFrame(QImage& picture, QImage& screen);
    virtual void DoComplete();
    virtual void DoStart(QImage& picture, QImage& screen);
    virtual void DoStop();

private:
    friend class TAnimateThread;
    friend class ThreadEndReceiver;

    struct AdvanceResult {
        bool more;
        int64_t startMs;
        int elapsedMs;
    };

    void RenderFrame();
    void Prepare();
    void Finish();
    void Animate();
    AdvanceResult Advance(int step);
    bool StopAnimationThread();
    void HandleThreadEnd();
    void CalcDisplayRect();
    void PaintOldFromBackground();
    void TileDraw(QPainter& painter, const QRect& rect, const QImage& graphic);
    void AdjustSize();
    void InvalidateDisplay(bool now);
    void InvalidateAll();
    bool ScreenEmpty() const;
    QRect ClientRect() const { return QRect(0, 0, clientWidth_, clientHeight_); }

    QImage picture_, bgPicture_;
    TBackgroundMode bgMode_ = bmTiled;
    ColourValue color_ = clBtnFace;
    ColourValue frameColor_ = clActiveBorder;
    int frameWidth_ = 0;
    bool center_ = false, stretch_ = false, proportional_ = false, autoSize_ = false;
    TAlign align_ = alNone;
    bool overDraw_ = true;
    bool threaded_ = true;
    TThreadPriority threadPriority_ = tpNormal;

    // Read by the animation thread while the owner may change them.
    std::atomic<int> style_{DefaultStyle};
    std::atomic<int> step_{DefaultStep};
    std::atomic<int> delay_{DefaultDelay};
    std::atomic<bool> manual_{false}, reverse_{false}, exactTiming_{false};
    std::atomic<int> progress_{0};
    std::atomic<bool> busy_{false}, stopping_{false};
    bool inPaint_ = false;
    bool oldFromBackground_ = false;
    bool destroying_ = false;

    // The three bitmaps, each behind its own lock (the canvas locks).
    QImage screen_, nextpic_, previouspic_;
    mutable std::recursive_mutex screenLock_, nextLock_, previousLock_;
    // Guards a change of Progress with its rendering, and a change of Style.
    std::recursive_mutex criticalSection_;

    QRect pictureRect_, displayRect_;
    int clientWidth_ = DefaultSize, clientHeight_ = DefaultSize;
    uint32_t transitionSeed_ = 0;

    TransitionViewWindow* window_ = nullptr;
    TAnimateThread* thread_ = nullptr;
    std::unique_ptr<QObject> threadEndReceiver_;
};

// The engine as the program's windows and the generator use it.
class TTransitionView final : public TCustomTransitionView {
public:
    TTransitionView() = default;
    ~TTransitionView() override { Shutdown(); }
};

}  // namespace mtv
