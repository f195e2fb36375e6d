/*
 * One worker thread, started by the constructor, takes pieces from waiting_ in order under mutex_.
 * A single condition variable, changed_, wakes every waiter on any change. post waits for room
 * below depth_, drain waits for an empty queue with no piece running, and run waits for work or
 * stopping_. A failed piece sets failed_ and clears the queue, which lets post and drain return
 * false.
 */
#include "media/work_queue.h"

namespace mtv::media {

// A depth of 0 becomes 1, or post would wait forever on size() < 0. thread_ is the last member, so
// everything run touches exists before it starts.
WorkQueue::WorkQueue(size_t depth) : depth_(depth < 1 ? 1 : depth), thread_([this] { run(); }) {}

WorkQueue::~WorkQueue() {
    {
        std::scoped_lock lock(mutex_);
        stopping_ = true;
        // Waiting pieces are dropped unrun; a piece already running finishes before the join
        // returns.
        waiting_.clear();
    }
    changed_.notify_all();
    thread_.join();
}

bool WorkQueue::post(std::function<bool()> piece) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return failed_ || waiting_.size() < depth_; });
    if (failed_) return false;
    waiting_.push_back(std::move(piece));
    changed_.notify_all();
    return true;
}

bool WorkQueue::drain() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return failed_ || (waiting_.empty() && !busy_); });
    return !failed_;
}

void WorkQueue::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_) return;
        std::function<bool()> piece = std::move(waiting_.front());
        waiting_.pop_front();
        // busy_ stays true while the lock is released, so drain cannot return while a piece is
        // still running.
        busy_ = true;
        lock.unlock();
        const bool ok = piece();
        piece = nullptr;  // what it holds goes now, not with the next piece
        lock.lock();
        busy_ = false;
        if (!ok) {
            failed_ = true;
            waiting_.clear();
        }
        changed_.notify_all();
    }
}

}  // namespace mtv::media
