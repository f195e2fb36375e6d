/*
 * Turns the result of a project's load into enabled states. A new project returns early with only
 * pre-processing on, while a stored one enables generation and then lets its lyric and its photos'
 * states override that.
 */
#include "windows/main_window_controls.h"

#include "windows/lyric_controls.h"

namespace mtv {

void applyProjectLoad(const ProjectLoad& load, const ProjectState& state,
                      MainWindowControls& controls) {
    // A new project leaves the lyric selectors and the selection untouched.
    if (load.NewProject) {
        controls.PhotoListButtons = false;
        controls.FrameRateSelector = false;
        controls.Generate = false;
        controls.Preprocess = true;
        return;
    }
    controls.Preprocess = false;
    controls.Generate = true;
    if (load.StoredLyricPath) enableKscSelectorsByKind(*load.StoredLyricPath, controls);
    // An empty optional leaves the photo list buttons as they are; either stored value enables
    // them, and true also asks for pre-processing again.
    if (load.HasNewPhotos) {
        if (*load.HasNewPhotos) {
            controls.Preprocess = true;
            controls.Generate = false;
        }
        controls.PhotoListButtons = true;
    }
    // start() previews this row.
    if (!load.Error && !state.Photos.empty()) controls.SelectedRow = 0;
}

}  // namespace mtv
