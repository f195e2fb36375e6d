// The main window's "进入生成MTV", and the song preview's stop before a
// generation.
#include "base/gb18030.h"
#include "pictures/prepared_files.h"
#include "windows/generation_window_model.h"
#include "windows/main_window_model.h"

namespace mtv {

void MainWindowModel::SpeedButton12Click(GenerationWindowModel& generation) {
    // Only pre-processed photos whose copy is still there are part of the video.
    project_.PreparedPaths.clear();
    std::vector<std::string> photoBorders;
    for (const PhotoEntry& photo : project_.Photos) {
        if (!photo.isPrepared()) continue;
        if (auto found = lookUpPreparedFile(store_.tempFolder(), photo.SourcePath)) {
            project_.PreparedPaths.push_back(utf8FromPath(*found));
            photoBorders.push_back(photo.BorderIndex);
        }
    }
    controls_.WindowEnabled = false;
    generation.open(std::move(photoBorders));
}

// As the play button released and clicked: playback stops.
void MainWindowModel::stopSongPreview() {
    if (songPreviewPlaying()) SpeedButton3Click();
}

}  // namespace mtv
