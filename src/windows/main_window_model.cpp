#include "windows/main_window_model.h"

#include "base/error.h"

#include <system_error>

namespace mtv {

MainWindowModel::MainWindowModel(AppHome home, UserDialogs& dialogs)
    : home_(std::move(home)), dialogs_(dialogs), store_(home_.temp()) {}

void MainWindowModel::start() {
    const ProjectLoad load = store_.LoadProject(project_);
    applyProjectLoad(load, project_, controls_);
    loadError_ = load.Error;
    if (loadError_) {
        dialogs_.message(NoticeCaption, *loadError_, MessageButtons::Ok);
        return;
    }
    if (controls_.SelectedRow >= 0) selectRow(controls_.SelectedRow);
}

void MainWindowModel::attachTitleWindow(const TitleClipsSource& clips) { titleClips_ = &clips; }

void MainWindowModel::refreshAdvice() {
    const TitleClipsSource& clips = titleClips_ ? *titleClips_ : noTitleClips();
    RefreshAdvice(project_, clips.titleClip(), clips.endingClip());
}

namespace {

// Sets a control's value; true when it really changed, so that the change
// action runs only then.
bool changeValue(int& field, int value) {
    if (value == field) return false;
    field = value;
    return true;
}

}  // namespace

void MainWindowModel::setStaySeconds(int seconds) {
    const int value =
        clampToRange(seconds, ProjectState::MinStaySeconds, ProjectState::MaxStaySeconds);
    if (changeValue(project_.StaySeconds, value) && titleWindowExists()) refreshAdvice();
}

void MainWindowModel::setTransitionSeconds(int seconds) {
    const int value = clampToRange(seconds, ProjectState::MinTransitionSeconds,
                                   ProjectState::MaxTransitionSeconds);
    if (changeValue(project_.TransitionSeconds, value) && titleWindowExists()) refreshAdvice();
}

void MainWindowModel::setFrameRateIndex(int index) {
    const int position = selectorPosition(index, int(ProjectState::FrameRateTexts.size()));
    if (changeValue(project_.FrameRateIndex, position)) applyFrameRateChange(project_);
}

void MainWindowModel::setVideoTypeIndex(int index) {
    const int position = selectorPosition(index, int(ProjectState::VideoTypeTexts.size()));
    if (changeValue(project_.VideoTypeIndex, position)) applyVideoTypeChange(project_);
}

void MainWindowModel::selectRow(int row) {
    const int count = int(project_.Photos.size());
    if (row < 0 || row >= count) return;
    controls_.SelectedRow = row;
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
    const MessageAnswer answer =
        dialogs_.message(NoticeCaption, CloseQuestion, MessageButtons::YesNo);
    if (answer == MessageAnswer::Yes) {
        try {
            store_.SaveProject(project_);
        } catch (const Error& e) {
            dialogs_.message(NoticeCaption, std::string("保存记录失败：") + e.what(),
                             MessageButtons::Ok);
        }
    } else {
        std::error_code ec;
        if (std::filesystem::exists(store_.tempFolder(), ec)) store_.DiscardProject();
    }
}

}  // namespace mtv
