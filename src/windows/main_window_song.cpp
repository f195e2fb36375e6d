// The main window's song: choosing the song and its lyric, and the song
// preview with the lyrics running on the preview picture.
#include "base/error.h"
#include "base/gb18030.h"
#include "base/numbers.h"
#include "lyrics/lrc_line_drawing.h"
#include "lyrics/song_clock.h"
#include "media/mcl.h"
#include "project/project_rules.h"
#include "windows/lyric_controls.h"
#include "windows/main_window_model.h"

#include <QPainter>
#include <cmath>
#include <limits>
#include <system_error>

namespace fs = std::filesystem;

namespace mtv {
namespace {

// The same text as SongPreviewControls' default, so a stop restores the first clock.
constexpr const char* StoppedClock = "当前时间:00:00:00";

bool fileExists(const std::string& path) {
    std::error_code ec;
    // An empty path is false without touching the disk; a failing check counts as missing.
    return !path.empty() && fs::is_regular_file(pathFromUtf8(path), ec);
}

// Clamps to the int32 range: INT32_MAX + 100 gives INT32_MAX, so repeated adjustment steps stop at
// the ends.
int32_t saturated32(int64_t value) {
    constexpr int64_t low = std::numeric_limits<int32_t>::min();
    constexpr int64_t high = std::numeric_limits<int32_t>::max();
    return int32_t(std::clamp(value, low, high));
}

// The song's length in seconds as the media layer reads it; 0, with the
// reason shown, when it cannot or when it is longer than a project can hold.
double songSeconds(const std::string& path, UserDialogs& dialogs) {
    MclFileInfo info;
    const bool read = MclGetFileInfo(path, 0, info);
    // Accepted only when songDurationMsOf yields a value for the length.
    if (read && songDurationMsOf(info.durationSeconds)) return info.durationSeconds;
    // A readable header with an unusable length is described, with the number when it is finite;
    // otherwise the media layer's own error text.
    const std::string reason = read ? "音乐" + quotedText(path) + "的文件头写着的长度" +
                                          (std::isfinite(info.durationSeconds)
                                               ? "（" + formatFixed2(info.durationSeconds) + "秒）"
                                               : std::string()) +
                                          "不可信，按读不出长度处理"
                                    : MclGetErrorStr();
    // When the media layer gave no text, a generic reason naming the file is shown.
    dialogs.message(NoticeCaption,
                    "无法得到音乐的播放时间：" +
                        (reason.empty() ? "不知道" + quotedText(path) + "有多长" : reason),
                    MessageButtons::Ok);
    return 0;
}

}  // namespace

void MainWindowModel::SpeedButton1Click() {
    // The song's own folder, or the home's `music` before any song; the
    // lyric button opens the same dialog where this one last started.
    songDialogFolder_ = project_.SongPath.empty()
                            ? utf8FromPath(home_.musicFolder())
                            : utf8FromPath(pathFromUtf8(project_.SongPath).parent_path());
    const std::vector<std::string> files =
        dialogs_.chooseFilesToOpen({SongFilter, songDialogFolder_, /*multiple=*/false});
    if (files.empty()) return;
    // A playing preview is stopped through the toggle, so its controls reset before the song
    // changes.
    if (songPreview_.PlayDown) SpeedButton3Click();
    controls_.StaySpinner = true;
    controls_.FrameRateSelector = true;
    project_.SongPath = files.front();
    // May replace or empty the lyric path and switch the KSC selectors.
    pickUpSameNamedLyric(project_.SongPath, project_.LyricPath, controls_);
    controls_.PhotoListButtons = controls_.MoveUp = controls_.MoveDown = true;

    // An unreadable song gives 0 seconds, so the duration, the advice count and the frames all
    // become 0.
    const double seconds = songSeconds(project_.SongPath, dialogs_);
    project_.SongTimeText = "音乐播放总时间:" + formatFixed2(seconds) + "s";
    project_.SongDurationMs = songDurationMsOf(seconds).value_or(0);
    project_.AdviceText =
        "[ 建议添加" + std::to_string(project_.SongDurationMs / 6000) + "张相片 ]";
    // The product is taken in 64 bits: 200000 ms at 25 frames per second gives 5000 frames.
    project_.SongFrames =
        int32_t(int64_t(project_.SongDurationMs) * project_.framesPerSecond() / 1000);
    redrawStyleSample();
}

void MainWindowModel::SpeedButton2Click() {
    const std::vector<std::string> files =
        dialogs_.chooseFilesToOpen({LyricFilter, songDialogFolder_, /*multiple=*/false});
    if (files.empty()) return;
    // The path is taken whatever its extension; only KSC and LRC switch controls.
    applyPickedLyric(files.front(), project_.LyricPath, controls_);
    redrawStyleSample();
}

void MainWindowModel::SpeedButton3Click() {
    // The toggle flips first; startPlayback flips it back up when it cannot start.
    songPreview_.PlayDown = !songPreview_.PlayDown;
    if (songPreview_.PlayDown) startPlayback();
    else stopPlayback();
}

void MainWindowModel::startPlayback() {
    // The lyric state is prepared whether or not the song can play; a lyric
    // file that cannot be read ends the start.
    const bool lyricsReady =
        reported([this] { lyrics_.LyricStart(project_.LyricPath, PreviewWidth, PreviewHeight); });
    if (!lyricsReady) {
        songPreview_.PlayDown = false;
        return;
    }
    // The song's existence is checked only after the lyrics were prepared.
    if (!fileExists(project_.SongPath)) {
        dialogs_.message(NoticeCaption, NoSongMessage, MessageButtons::Ok);
        songPreview_.PlayDown = false;
        return;
    }
    songPreview_.PlayCaption = "停止";
    // Play stays disabled until FilterGraph1Activate runs after a successful render.
    songPreview_.PlayEnabled = false;
    std::string error = "没有可以播放音乐的程序。";
    // Any earlier playback is stopped before the new render.
    if (player_) player_->stop();
    if (!player_ || !player_->render(project_.SongPath, error)) {
        // A failed render resets the whole preview state to its defaults, the toggle up and the
        // caption back to play included.
        songPreview_ = {};
        dialogs_.message(NoticeCaption, error, MessageButtons::Ok);
        return;
    }
    FilterGraph1Activate();
    player_->play();
}

void MainWindowModel::stopPlayback() {
    if (player_) player_->stop();
    lyrics_.ClearLrcTable();
    songPreview_.LyricLineText.clear();
    songPreview_.PlayCaption = "播放";
    songPreview_.CurrentTimeText = StoppedClock;
    songPreview_.PlayEnabled = true;
    // PreviewPhoto ignores an out-of-range row, so with no selection (-1) the lyric-drawn picture
    // stays.
    PreviewPhoto(controls_.SelectedRow);
}

void MainWindowModel::FilterGraph1Activate() { songPreview_.PlayEnabled = true; }

void MainWindowModel::SpeedButton4Click() {
    project_.LyricAdjustMs = saturated32(int64_t(project_.LyricAdjustMs) - AdjustStepMs);
}

void MainWindowModel::SpeedButton5Click() {
    project_.LyricAdjustMs = saturated32(int64_t(project_.LyricAdjustMs) + AdjustStepMs);
}

void MainWindowModel::tickSongPreview() {
    // Ignored while the toggle is up, without a player, or while a tick is still running.
    if (!songPreview_.PlayDown || !player_ || inTick_) return;
    const std::string failure = player_->failure();
    if (!failure.empty()) {
        // Toggling up stops playback before the failure is shown.
        SpeedButton3Click();
        dialogs_.message(NoticeCaption, failure, MessageButtons::Ok);
        return;
    }
    const int64_t stop = player_->stopPositionMs();
    DSTrackBar1Timer(player_->positionMs(), stop);
}

void MainWindowModel::DSTrackBar1Timer(int64_t currentMs, int64_t stopMs) {
    // A message box shown from a tick lets the timer fire again meanwhile;
    // those ticks are skipped.
    if (inTick_) return;
    inTick_ = true;
    songPreview_.CurrentTimeText = "当前时间:" + FormatClock(double(currentMs) / 1000);
    // The distance between the position and the adjustment: 5000 ms with 300 gives 4700, with -200
    // gives 5200, and 100 with 300 gives 200.
    const int32_t lyricTime =
        saturated32(std::llabs(int64_t(currentMs) - int64_t(project_.LyricAdjustMs)));
    // A line that cannot be read is reported; the song plays on.
    reported([&] { drawLyricTick(lyricTime); });
    // Only an exact match with the stop position ends playback; the photo is then shown again
    // without lyrics.
    if (currentMs == stopMs && songPreview_.PlayDown) {
        SpeedButton3Click();
        PreviewPhoto(controls_.SelectedRow);
    }
    inTick_ = false;
}

void MainWindowModel::drawLyricTick(int32_t lyricTime) {
    LyricSequencer& s = lyrics_;
    // The LRC path draws on a copy of the background made by ShowLrcLine, and only when the step
    // yields a line.
    if (s.LyricKind == LyricKindLrc && !s.LrcTable.empty()) {
        const LyricStepResult step = s.LyricStep(lyricTime, nullptr, PreviewWidth, PreviewHeight,
                                                 LyricSequencer::PreviewEarlySwitchMs);
        const bool photoSelected = controls_.SelectedRow >= 0 && previewHoldsPhoto();
        if (step.lrcText) {
            // When ShowLrcLine yields no picture, the previous picture stays.
            if (auto picture =
                    ShowLrcLine(photoSelected, previewBackground_, *step.lrcText, project_.Lyric))
                previewPicture_ = *picture;
        }
        if (step.shownText) songPreview_.LyricLineText = *step.shownText;
    } else if (s.LyricKind == LyricKindKsc && previewHoldsPhoto() &&
               s.KscLineIndex < int(s.KscLines.size())) {
        QImage picture = previewBackground_.copy();
        LyricStepResult step;
        {
            // The painter's scope closes before the picture is stored, so all drawing is finished
            // first.
            QPainter canvas(&picture);
            step = s.LyricStep(lyricTime, &canvas, PreviewWidth, PreviewHeight,
                               LyricSequencer::PreviewEarlySwitchMs);
        }
        previewPicture_ = picture;
        if (step.shownText) songPreview_.LyricLineText = *step.shownText;
    }
}

}  // namespace mtv
