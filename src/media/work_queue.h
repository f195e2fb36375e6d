#pragma once
// Work handed over in order to one thread of its own, so that the caller goes
// on while it runs: the output file's encoding runs here while the caller's
// callbacks draw the next frame. At most `depth` pieces wait; the caller
// waits for room. A piece that fails (returns false) ends the work: the
// pieces after it are dropped, and post and drain answer false from then on.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace mtv::media {

class WorkQueue {
public:
    explicit WorkQueue(size_t depth);
    ~WorkQueue();
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    // Hands a piece over; false once a piece has failed.
    bool post(std::function<bool()> piece);
    // Waits until every piece handed over has run; false once one failed.
    bool drain();

private:
    void run();

    const size_t depth_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<bool()>> waiting_;
    bool busy_ = false;
    bool failed_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace mtv::media
