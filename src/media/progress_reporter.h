#pragma once
// The progress callback's calls during a conversion: kind 1 before the first
// frame; while frames go, kind 2 (frames only) until the pace is known, then
// kind 3 (frames and remaining time), at most ten times a second; kind 4 with
// the percentage at every tenth of the expected frames; kind 4 with 100 and
// kind 0 at the end. (A window shows one kind's texts at a time, so the
// percentage comes seldom.)
#include "media/converter.h"

#include <chrono>

namespace mtv::media {

class ProgressReporter {
public:
    explicit ProgressReporter(MclConverter& converter) : converter_(converter) {}

    void begin();
    // The frames the whole video is expected to have, for the percentage.
    void expectFrames(int64_t frames) { expectedFrames_ = frames; }
    // After each frame, with the figures in the converter's run.
    void frameDone();
    void end(bool completed);

private:
    void call(int kind, int percent = 0);
    int percent() const;

    using Clock = std::chrono::steady_clock;
    MclConverter& converter_;
    int64_t expectedFrames_ = 0;
    Clock::time_point lastFrames_{};
    int lastTenth_ = 0;
};

// Seconds since the run started (until it ended).
double elapsedSeconds(const MclConverter::Run& run);

}  // namespace mtv::media
