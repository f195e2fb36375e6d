/*
 * Sets the enabled state of the main window's KSC-only selectors from a lyric path's kind. A KSC
 * lyric enables the rows and display-mode selectors, an LRC one disables them, and any other kind
 * leaves them as they were. All three entry points go through LyricKindOf and the same helper;
 * they differ in where the path comes from and in whether the path and the horizontal offset
 * spinner change too.
 */
#include "windows/lyric_controls.h"

#include "lyrics/lyric_choice.h"
#include "lyrics/lyric_files.h"

namespace mtv {
namespace {

// True for the kinds that switch the selectors: KSC and LRC.
bool switchesSelectors(int kind) { return kind == LyricKindKsc || kind == LyricKindLrc; }

// Both selectors are assigned together, so they never disagree.
void setKscSelectors(MainWindowControls& controls, bool enabled) {
    controls.LyricRowsSelector = controls.DisplayModeSelector = enabled;
}

}  // namespace

void enableKscSelectorsByKind(const std::string& lyricPath, MainWindowControls& controls) {
    const int kind = LyricKindOf(lyricPath);
    if (switchesSelectors(kind)) setKscSelectors(controls, kind == LyricKindKsc);
}

void applyPickedLyric(const std::string& pickedPath, std::string& lyricPath,
                      MainWindowControls& controls) {
    const int kind = LyricKindOf(pickedPath);
    if (switchesSelectors(kind)) {
        setKscSelectors(controls, kind == LyricKindKsc);
        // Only a picked lyric switches the horizontal offset spinner; the load and the same-named
        // pick leave it alone.
        controls.HorizontalOffsetSpinner = kind == LyricKindKsc;
    }
    // The path is taken even when its kind switches nothing.
    lyricPath = pickedPath;
}

void pickUpSameNamedLyric(const std::string& songPath, std::string& lyricPath,
                          MainWindowControls& controls) {
    const SameNamedLyric pick = sameNamedLyric(songPath, lyricPath);
    // The path is always replaced with what sameNamedLyric returns, so whether the old one
    // survives is decided there.
    lyricPath = pick.Path;
    if (switchesSelectors(pick.FoundKind))
        setKscSelectors(controls, pick.FoundKind == LyricKindKsc);
}

}  // namespace mtv
