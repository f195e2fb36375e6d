/*
 * Holds the main window's core handlers: construction, the start-up load, error reporting for
 * handler steps, the clamped spinner and selector setters, and closing. The constructor ties the
 * store to the home's temp folder and installs a desktop opener for files. start() loads the
 * project into project_ and sets controls_ from it. The stay and transition setters refresh the
 * advice only after attachTitleWindow.
 */
#include "windows/main_window_model.h"

#include "base/error.h"
#include "base/gb18030.h"

#include <QDesktopServices>
#include <QUrl>
#include <system_error>

namespace mtv {

MainWindowModel::MainWindowModel(AppHome home, UserDialogs& dialogs)
    : home_(std::move(home)),
      dialogs_(dialogs),
      store_(home_.temp()),
      previewLabel_("相片预览：第\u3000张"),
      openDocument_([](const std::filesystem::path& file) {
          // The default opener passes the file to the desktop as a local file URL; openHelp checks
          // the bool it returns.
          return QDesktopServices::openUrl(QUrl::fromLocalFile(qs(utf8FromPath(file))));
      }) {}

// An Error's text is shown as it is, other standard exceptions get a prefix, and exceptions of any
// other type propagate.
bool MainWindowModel::reported(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const Error& e) {
        dialogs_.message(NoticeCaption, e.what(), MessageButtons::Ok);
    } catch (const std::exception& e) {
        dialogs_.message(NoticeCaption, std::string("操作未能完成：") + e.what(),
                         MessageButtons::Ok);
    }
    return false;
}

void MainWindowModel::start() {
    const ProjectLoad load = store_.LoadProject(project_);
    applyProjectLoad(load, project_, controls_);
    loadError_ = load.Error;
    // On failure the controls stay as applyProjectLoad left them, and no row is previewed.
    if (loadError_) {
        dialogs_.message(NoticeCaption, *loadError_, MessageButtons::Ok);
        return;
    }
    if (controls_.SelectedRow >= 0) selectRow(controls_.SelectedRow);
}

void MainWindowModel::attachTitleWindow(const TitleClipsSource& clips) { titleClips_ = &clips; }

void MainWindowModel::refreshAdvice() {
    // Falls back to noTitleClips() when no title window has attached.
    const TitleClipsSource& clips = titleClips_ ? *titleClips_ : noTitleClips();
    RefreshAdvice(project_, clips.titleClip(), clips.endingClip());
}

void MainWindowModel::setStaySeconds(int seconds) {
    const int value =
        clampToRange(seconds, ProjectState::MinStaySeconds, ProjectState::MaxStaySeconds);
    // A value already at the maximum clamps to the same number when set higher, so nothing changes
    // and no refresh runs.
    if (changeValue(project_.StaySeconds, value) && titleWindowExists()) refreshAdvice();
}

void MainWindowModel::setTransitionSeconds(int seconds) {
    const int value = clampToRange(seconds, ProjectState::MinTransitionSeconds,
                                   ProjectState::MaxTransitionSeconds);
    if (changeValue(project_.TransitionSeconds, value) && titleWindowExists()) refreshAdvice();
}

void MainWindowModel::setFrameRateIndex(int index) {
    const int position = selectorPosition(index, int(ProjectState::FrameRateTexts.size()));
    // applyFrameRateChange runs only when the clamped position differs from the stored one.
    if (changeValue(project_.FrameRateIndex, position)) applyFrameRateChange(project_);
}

void MainWindowModel::setVideoTypeIndex(int index) {
    const int position = selectorPosition(index, int(ProjectState::VideoTypeTexts.size()));
    if (changeValue(project_.VideoTypeIndex, position)) applyVideoTypeChange(project_);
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
        // The error_code overload makes a failed check count as absent, so discarding is skipped
        // instead of throwing.
        if (std::filesystem::exists(store_.tempFolder(), ec)) store_.DiscardProject();
    }
    // The song stops whichever answer was given.
    if (songPreview_.PlayDown) {
        songPreview_.PlayDown = false;
        stopPlayback();
    }
}

}  // namespace mtv
