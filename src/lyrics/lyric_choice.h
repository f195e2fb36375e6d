#pragma once
// How the lyric path is chosen: by the lyric button, or picked up beside the
// song when a song is chosen; and which lyric controls each choice enables.
#include "project/main_window_controls.h"

#include <optional>
#include <string>

namespace mtv {

// The lyric button's pick: a KSC file enables the rows and display-mode
// selectors and the horizontal offset, an LRC file disables them, any other
// file leaves them; the path is taken whatever its extension.
void applyPickedLyric(const std::string& pickedPath, std::string& lyricPath, MainWindowControls& controls);

// After a song is chosen: a KSC file beside it with the song's name wins over
// an LRC file; a lyric chosen earlier survives only when neither exists and
// its file name is the song's name with the extension lrc.
void pickUpSameNamedLyric(const std::string& songPath, std::string& lyricPath, MainWindowControls& controls);

// The file at `path`, or, as on the desktop the projects come from, a file in
// the same folder whose name differs only in letter case; nothing when
// neither exists.
std::optional<std::string> findFileIgnoringCase(const std::string& path);

}  // namespace mtv
