/*
 * Works in milliseconds: the song minus the other clip must exceed this clip.
 */
#include "title/title_clips.h"

namespace mtv {

bool clipLeavesRoom(int32_t songDurationMs, double otherClipSeconds, double clipSeconds) {
    return double(songDurationMs) - 1000.0 * otherClipSeconds > 1000.0 * clipSeconds;
}

}  // namespace mtv
