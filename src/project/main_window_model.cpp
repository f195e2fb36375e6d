/*
 * Keeps the main window's project and control state, loads it from the store at start, and applies
 * control edits through the project rules. Spinner and selector setters normalise the value, do
 * nothing when it is unchanged, and recompute derived values; the advice text is refreshed only
 * while the title window exists, reading clips from the attached source or from the no-clips
 * source. close() asks whether to save and otherwise discards the temp files.
 */
#include "project/main_window_model.h"

#include "base/error.h"

#include <system_error>

namespace mtv {

MainWindowModel::MainWindowModel(AppHome home, UserDialogs& dialogs)
    : home_(std::move(home)), dialogs_(dialogs), store_(home_.temp()) {}

void MainWindowModel::start() {
    // When the load fails, the message is shown and the stored row selection is not restored.
    loadError_ = store_.LoadProject(project_, controls_);
    if (loadError_) {
        dialogs_.message(NoticeCaption, *loadError_, MessageButtons::Ok);
        return;
    }
    // A negative stored row means nothing was selected.
    if (controls_.SelectedRow >= 0) selectRow(controls_.SelectedRow);
}

// Only a pointer is kept, so the clips source must outlive this model.
void MainWindowModel::attachTitleWindow(const TitleClipsSource& clips) { titleClips_ = &clips; }

void MainWindowModel::refreshAdvice() {
    // Until a title window is attached, the suggestion counts no clips.
    const TitleClipsSource& clips = titleClips_ ? *titleClips_ : noTitleClips();
    RefreshAdvice(project_, clips.titleClip(), clips.endingClip());
}

void MainWindowModel::setStaySeconds(int seconds) {
    // Clamped into 2..30; an unchanged value skips the refresh.
    seconds = clampToRange(seconds, ProjectState::MinStaySeconds, ProjectState::MaxStaySeconds);
    if (seconds == project_.StaySeconds) return;
    project_.StaySeconds = seconds;
    if (titleWindowExists()) refreshAdvice();
}

void MainWindowModel::setTransitionSeconds(int seconds) {
    seconds = clampToRange(seconds, ProjectState::MinTransitionSeconds, ProjectState::MaxTransitionSeconds);
    if (seconds == project_.TransitionSeconds) return;
    project_.TransitionSeconds = seconds;
    if (titleWindowExists()) refreshAdvice();
}

void MainWindowModel::setFrameRateIndex(int index) {
    // Out of range becomes -1, no choice: then MsPerFrame is 41.67, FramesPerSlot is 24 × (5 + 2)
    // = 168 at the defaults, and SongFrames is 0 because the empty text parses as 0.
    if (index < 0 || index >= int(ProjectState::FrameRateTexts.size())) index = -1;
    if (index == project_.FrameRateIndex) return;
    project_.FrameRateIndex = index;
    applyFrameRateChange(project_);
}

void MainWindowModel::setVideoTypeIndex(int index) {
    if (index < 0 || index >= int(ProjectState::VideoTypeTexts.size())) index = -1;
    if (index == project_.VideoTypeIndex) return;
    project_.VideoTypeIndex = index;
    applyVideoTypeChange(project_);
}

void MainWindowModel::selectRow(int row) {
    const int count = int(project_.Photos.size());
    if (row < 0 || row >= count) return;
    controls_.SelectedRow = row;
    // The first row cannot move up and the last cannot move down; rows between can move both ways.
    if (row == 0) {
        controls_.MoveUp = false;
        controls_.MoveDown = true;
    } else if (row == count - 1) {
        controls_.MoveUp = true;
        controls_.MoveDown = false;
    } else {
        controls_.MoveUp = controls_.MoveDown = true;
    }
}

void MainWindowModel::close() {
    const MessageAnswer answer = dialogs_.message(NoticeCaption, CloseQuestion, MessageButtons::YesNo);
    if (answer == MessageAnswer::Yes) {
        try {
            // A failed save is reported in a message box rather than passed on, so closing goes
            // ahead.
            store_.SaveProject(project_);
        } catch (const Error& e) {
            dialogs_.message(NoticeCaption, std::string("保存记录失败：") + e.what(), MessageButtons::Ok);
        }
    } else {
        std::error_code ec;
        // Discarding only when the temp folder exists; it removes the folder's files but keeps
        // subfolders.
        if (std::filesystem::exists(store_.tempFolder(), ec)) store_.DiscardProject();
    }
}

}  // namespace mtv
