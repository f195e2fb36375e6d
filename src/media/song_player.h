#pragma once
// The song preview's player: it plays one song file and is asked for its
// position. The desktop program plays through Qt Multimedia (src/playback);
// the window models only know this interface, so their tests can stand a
// double in for it.
#include <cstdint>
#include <string>

namespace mtv {

class SongPlayer {
public:
    virtual ~SongPlayer() = default;

    // Prepares `path` (UTF-8) for playing, forgetting any song before it.
    // False, with the reason in `error` (fit to show a user), when the file
    // cannot be played.
    virtual bool render(const std::string& path, std::string& error) = 0;
    // Plays the rendered song from its start.
    virtual void play() = 0;
    // Stops and forgets the song; the positions read 0 and -1 again.
    virtual void stop() = 0;

    // Where playing has got to, in milliseconds.
    virtual int64_t positionMs() const = 0;
    // Where the song ends, in milliseconds; -1 while that is unknown. Once
    // the song has played to its end the position reads exactly this.
    virtual int64_t stopPositionMs() const = 0;
    // Why playing broke off, empty while it goes on well.
    virtual std::string failure() const = 0;
};

}  // namespace mtv
