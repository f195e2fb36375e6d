/*
 * Turns the converter's frame counts into calls of its progress callback. `begin` records the
 * start time; `frameDone` first checks whether another tenth of the expected frames has been
 * reached, and otherwise sends a plain report once 100 ms have passed; `end` sends the final
 * calls. Percentages need `expectFrames` to have been called, or they stay 0.
 */
#include "media/progress_reporter.h"

#include <algorithm>

namespace mtv::media {
namespace {

constexpr auto kFramesEvery = std::chrono::milliseconds(100);
// Below this the pace is too uncertain to promise a remaining time.
constexpr double kPaceKnownAfterSeconds = 1.0;

}  // namespace

double elapsedSeconds(const MclConverter::Run& run) {
    // A run that never started has a default time point and reports 0 seconds.
    if (run.started == std::chrono::steady_clock::time_point{}) return 0;
    const auto until = run.running ? std::chrono::steady_clock::now() : run.ended;
    return std::chrono::duration<double>(until - run.started).count();
}

void ProgressReporter::call(int kind, int percent) {
    if (converter_.callbacks.progress)
        converter_.callbacks.progress(converter_, kind, converter_.run.frames,
                                      converter_.run.samples, percent);
}

int ProgressReporter::percent() const {
    if (expectedFrames_ <= 0) return 0;
    // 130 of 250 expected frames gives 52. The clamp to 99 keeps 100 for `end` alone.
    return int(std::clamp<int64_t>(converter_.run.frames * 100 / expectedFrames_, 0, 99));
}

void ProgressReporter::begin() {
    lastFrames_ = Clock::now();
    call(1);
}

void ProgressReporter::frameDone() {
    // At 52 percent the tenth is 5; when that exceeds the last one sent (4), a kind-4 call with 50
    // is made and that frame's time-based report is skipped.
    const int tenth = percent() / 10;
    if (tenth > lastTenth_) {
        lastTenth_ = tenth;
        call(4, tenth * 10);
        return;
    }
    const auto now = Clock::now();
    if (now - lastFrames_ >= kFramesEvery) {
        lastFrames_ = now;
        call(elapsedSeconds(converter_.run) >= kPaceKnownAfterSeconds ? 3 : 2);
    }
}

void ProgressReporter::end(bool completed) {
    if (completed) call(4, 100);
    call(0);
}

}  // namespace mtv::media
