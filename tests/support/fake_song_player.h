#pragma once
// A song player for the window models' tests: it plays nothing, records what
// it was asked, and reports the positions the test sets.
#include "media/song_player.h"

#include <string>
#include <vector>

namespace mtv::test {

class FakeSongPlayer : public SongPlayer {
public:
    std::vector<std::string> calls;  // "render <path>", "play", "stop"
    std::string renderError;         // non-empty: render fails with it
    int64_t position = 0;
    int64_t stopPosition = -1;
    std::string failureText;

    bool render(const std::string& path, std::string& error) override {
        calls.push_back("render " + path);
        if (renderError.empty()) return true;
        error = renderError;
        return false;
    }
    void play() override { calls.push_back("play"); }
    void stop() override {
        calls.push_back("stop");
        position = 0;
        stopPosition = -1;
    }
    int64_t positionMs() const override { return position; }
    int64_t stopPositionMs() const override { return stopPosition; }
    std::string failure() const override { return failureText; }
};

}  // namespace mtv::test
