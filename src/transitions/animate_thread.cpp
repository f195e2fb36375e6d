/*
 * Runs the transition's animation loop on a worker thread and sends its end back to the owner's
 * thread, where the view's HandleThreadEnd runs.
 */
#include "transitions/animate_thread.h"

#include "base/numbers.h"
#include "transitions/transition_view.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>

namespace mtv {

bool ThreadEndReceiver::event(QEvent* e) {
    // Other event types go to the base handler; only the thread-end message reaches the view.
    if (e->type() != ThreadEndMessage) return QObject::event(e);
    view_.HandleThreadEnd();
    return true;
}

void TAnimateThread::run() {
    // Set before the loop, so Started() is true even when the loop throws.
    started_ = true;
    try {
        int step = view_.step_;
        while (!isInterruptionRequested()) {
            const auto advance = view_.Advance(step);
            if (!advance.more) break;
            if (isInterruptionRequested()) break;
            const int delay = view_.delay_;
            const int remaining = delay - advance.elapsedMs;
            // Sleeps off what is left of the frame delay and returns to the view's step. An
            // overrun in exact timing scales the step instead: step 2, delay 40 and elapsed 60
            // give 3.
            if (remaining >= 0) {
                pause(remaining);
                step = view_.step_;
            } else if (view_.exactTiming_ && delay > 0) {
                // An overrun frame enlarges the next step in proportion.
                step = mulDiv(view_.step_, advance.elapsedMs, delay);
            }
        }
    } catch (...) {
        // A failing event handler ends the animation; the owner still hears of it.
    }
    // Posted however the loop ended: finished, interrupted or thrown.
    QCoreApplication::postEvent(view_.threadEndReceiver_.get(), new QEvent(ThreadEndMessage));
}

// Sleeps in slices of at most 5 ms, so an interruption request is noticed within about 5 ms.
void TAnimateThread::pause(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!isInterruptionRequested() && clock.elapsed() < milliseconds)
        msleep(unsigned(std::min<qint64>(5, milliseconds - clock.elapsed())));
}

}  // namespace mtv
