#pragma once
// The song preview's player on Qt Multimedia, with its GStreamer backend: it
// plays and reports positions even on a machine without a sound device.
#include "media/song_player.h"

#include <memory>

class QMediaPlayer;
class QAudioOutput;

namespace mtv {

class QtSongPlayer final : public SongPlayer {
public:
    // The first player chooses Qt Multimedia's backend, which Qt reads from
    // the environment on its first use: GStreamer (the FFmpeg backend crashes
    // where there is no sound device), unless the environment names one.
    QtSongPlayer();
    ~QtSongPlayer() override;

    // Waits, running the event loop, until the file is loaded or refused.
    bool render(const std::string& path, std::string& error) override;
    void play() override;
    void stop() override;
    int64_t positionMs() const override;
    int64_t stopPositionMs() const override;
    std::string failure() const override { return failure_; }

private:
    void renewPlayer();

    std::unique_ptr<QMediaPlayer> player_;
    std::unique_ptr<QAudioOutput> output_;
    std::string path_;
    bool ended_ = false;
    int64_t endPosition_ = -1;
    std::string failure_;
};

}  // namespace mtv
