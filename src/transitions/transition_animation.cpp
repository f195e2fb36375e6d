// The engine's automatic mode: advancing the progress by steps, on a worker
// thread or pumping the application's events between frames, and the end of
// the worker on the owner's thread.
#include "base/numbers.h"
#include "transitions/animate_thread.h"
#include "transitions/transition_view.h"

#include <QCoreApplication>
#include <QThread>
#include <chrono>

namespace mtv {
namespace {

int64_t tickCount() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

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
            QThread::IdlePriority,        QThread::LowestPriority, QThread::LowPriority,
            QThread::NormalPriority,      QThread::HighPriority,   QThread::HighestPriority,
            QThread::TimeCriticalPriority};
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

}  // namespace mtv
