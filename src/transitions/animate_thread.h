#pragma once
// The worker of the engine's threaded automatic mode: it advances the
// progress every Delay milliseconds until the transition ends or it is asked
// to stop, then tells the owner's thread through a posted thread-end event,
// where the thread object is freed.
#include <QEvent>
#include <QThread>
#include <atomic>

namespace mtv {

class TCustomTransitionView;

// The engine's private "thread ended" message.
constexpr QEvent::Type ThreadEndMessage = QEvent::Type(QEvent::User + 1);

// Receives the animation thread's end on the owner's thread.
class ThreadEndReceiver : public QObject {
public:
    explicit ThreadEndReceiver(TCustomTransitionView& view) : view_(view) {}
    bool event(QEvent* e) override;

private:
    TCustomTransitionView& view_;
};

class TAnimateThread : public QThread {
public:
    explicit TAnimateThread(TCustomTransitionView& view) : view_(view) {}
    bool Started() const { return started_; }

protected:
    void run() override;

private:
    // Sleeps up to `milliseconds`, waking early when asked to stop.
    void pause(int milliseconds);

    TCustomTransitionView& view_;
    std::atomic<bool> started_{false};
};

}  // namespace mtv
