#pragma once
// Which lyric controls of the main window each choice of a lyric enables.
#include "windows/main_window_controls.h"

#include <string>

namespace mtv {

// A KSC lyric enables the rows and display-mode selectors, an LRC one
// disables them, any other path leaves them (the project's load).
void enableKscSelectorsByKind(const std::string& lyricPath, MainWindowControls& controls);

// The lyric button's pick: as the load, and the horizontal offset follows
// the selectors; the path is taken whatever its extension.
void applyPickedLyric(const std::string& pickedPath, std::string& lyricPath,
                      MainWindowControls& controls);

// After a song is chosen: the same-named lyric beside it, when one is found,
// sets the path and the selectors; otherwise the path is kept or emptied.
void pickUpSameNamedLyric(const std::string& songPath, std::string& lyricPath,
                          MainWindowControls& controls);

}  // namespace mtv
