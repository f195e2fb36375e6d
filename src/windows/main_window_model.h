#pragma once
// The main window's state and handlers, without widgets: the project, the
// enabled states of its controls, and the operations of its start and close.
#include "base/app_home.h"
#include "base/user_dialogs.h"
#include "project/project_rules.h"
#include "project/project_state.h"
#include "project/project_store.h"
#include "windows/main_window_controls.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mtv {

class GenerationWindowModel;

class MainWindowModel {
public:
    static constexpr const char* CloseQuestion = "是否保存所有记录，便于下次编辑修改？";

    MainWindowModel(AppHome home, UserDialogs& dialogs);

    const AppHome& home() const { return home_; }
    const ProjectStore& store() const { return store_; }
    ProjectState& project() { return project_; }
    const ProjectState& project() const { return project_; }
    MainWindowControls& controls() { return controls_; }
    const MainWindowControls& controls() const { return controls_; }
    UserDialogs& dialogs() { return dialogs_; }

    // Start-up: restores the project from `temp`; a failed load shows the
    // load-failure message and leaves what was applied before it.
    void start();
    const std::optional<std::string>& loadError() const { return loadError_; }

    // The title window announces itself once it exists (its clips feed the
    // photo suggestion); from then on the stay and transition spinners run
    // RefreshAdvice.
    void attachTitleWindow(const TitleClipsSource& clips);
    bool titleWindowExists() const { return titleClips_ != nullptr; }
    void refreshAdvice();

    // Spinners and selectors: values are clamped, and the change actions run
    // only when the value really changes.
    void setStaySeconds(int seconds);
    void setTransitionSeconds(int seconds);
    void setFrameRateIndex(int index);
    void setVideoTypeIndex(int index);

    // Selecting a photo row: the move buttons follow its position.
    void selectRow(int row);

    // Work run while a long operation goes on ("let pending messages run"):
    // the GUI processes its events, the command line draws its progress.
    void setPendingWork(std::function<void()> work) { pendingWork_ = std::move(work); }
    void runPendingWork() const {
        if (pendingWork_) pendingWork_();
    }

    // Enables or disables the editing controls that must not change while
    // photos are pre-processed or a video is generated.
    void SetEditingEnabled(bool flag);

    // "保存预处理": writes every new photo fitted into 720 x 576 into `temp`,
    // marks it pre-processed and rebuilds PreparedPaths.
    void preprocessPhotos();
    // The photos of the last run whose copy could not be made (unreadable,
    // unwritable, or a name that would overwrite a listed photo).
    const std::vector<std::string>& preprocessFailures() const { return preprocessFailures_; }

    // "进入生成MTV" (main_window_generation.cpp): lists the pre-processed
    // photos and their borders and opens the generation window.
    void SpeedButton12Click(GenerationWindowModel& generation);

    // The song preview's stop, installed by the view that plays the song;
    // a generation stops the preview through it before it starts.
    void setSongPreviewStop(std::function<void()> stop) { songPreviewStop_ = std::move(stop); }
    void stopSongPreview() const {
        if (songPreviewStop_) songPreviewStop_();
    }

    // Closing: asks whether to keep the project, then saves or discards it.
    // A save that fails is reported; the program still closes.
    void close();

private:
    AppHome home_;
    UserDialogs& dialogs_;
    ProjectStore store_;
    ProjectState project_;
    MainWindowControls controls_;
    std::optional<std::string> loadError_;
    const TitleClipsSource* titleClips_ = nullptr;
    std::function<void()> pendingWork_;
    std::vector<std::string> preprocessFailures_;
    std::function<void()> songPreviewStop_;
};

}  // namespace mtv
