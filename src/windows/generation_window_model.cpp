/*
 * Holds what the generation window shows and turns its button events into calls on a
 * GenerationDriver, which gets this model as its host. A run is synchronous inside
 * SpeedButton1Click, and the driver calls back showRunning, frameComposed, ReportProgress,
 * ReportError and showStopped while it works. ReportProgress and letEventsRun run the main model's
 * pending work, so a cancel or close click is handled in the middle of a run. A close during a run
 * only sets leaveAfterRun_ and cancels; the window leaves once GenerateVideo has returned.
 */
#include "windows/generation_window_model.h"

#include "base/app_random.h"
#include "base/error.h"
#include "base/gb18030.h"
#include "windows/window_borders.h"

#include <QDesktopServices>
#include <QPainter>
#include <QUrl>

namespace mtv {
namespace {

constexpr const char* ProgressPrefix = "生成进度:";
constexpr const char* RemainingPrefix = "剩余时间:";

// For example, frame 12 of 300 with the ending "帧 " gives "当前第12帧，总共300帧 ".
std::string frameCountLine(int64_t frame, int32_t songFrames, const char* ending) {
    return "当前第" + std::to_string(frame) + "帧，总共" + std::to_string(songFrames) + ending;
}

}  // namespace

GenerationWindowModel::GenerationWindowModel(MainWindowModel& main, const TitleWindowModel& title,
                                             FolderOpener opener)
    : main_(main),
      title_(title),
      opener_(std::move(opener)),
      driver_(main.project(), main.lyrics(), main.dialogs(), *this) {}

void GenerationWindowModel::openFolderOnDesktop(const std::string& folder) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(qs(folder)));
}

std::string GenerationWindowModel::frameRateNotice() const {
    // At 25 the text is empty; any other rate gets the disc warning.
    if (main_.project().framesPerSecond() == 25) return {};
    return "注意：帧率不是25帧/秒，生成的文件可以在电脑上播放，但不能刻成VCD/SVCD/"
           "DVD光盘在影碟机上播放。";
}

// ------------------------------------------------------------- borders --

bool GenerationWindowModel::loadBorderList() {
    return loadWindowBorderList(main_, borders_, selectedBorder_);
}

void GenerationWindowModel::FormCreate() {
    // The result is ignored, so a list that fails to load leaves the preview working from whatever
    // the lists still hold.
    loadBorderList();
    ListBox2Click();
}

void GenerationWindowModel::selectBorder(int position) {
    if (position < 0 || position >= borders_.count()) return;
    selectedBorder_ = position;
    ListBox2Click();
}

void GenerationWindowModel::ListBox2Click() {
    const std::vector<std::string>& prepared = main_.project().PreparedPaths;
    // Without a selected border or prepared photos, the previous picture stays.
    if (selectedBorder_ < 0 || prepared.empty()) return;
    // Each call may draw a different prepared photo, so repeated clicks can show the same border
    // on several photos.
    const int32_t photo = appRandom().below(int32_t(prepared.size()));
    picture_ = ComposeWithBorder(prepared[size_t(photo)], borders_.pathAt(selectedBorder_),
                                 PictureWidth, PictureHeight, main_.project().BackgroundColour);
}

void GenerationWindowModel::setBorderMode(BorderMode mode) { borderMode_ = mode; }

// ------------------------------------------------------------- opening --

void GenerationWindowModel::open(std::vector<std::string> photoBorders) {
    photoBorders_ = std::move(photoBorders);
    visible_ = true;
    progressPosition_ = 0;
    backVisible_ = true;
    cancelVisible_ = false;
    // The frame number stays blank until the converter reports one.
    progressInfo_ = "当前第   帧，总共" + std::to_string(main_.project().SongFrames) + "帧";
    statusLine_ = ProgressPrefix;
    loadBorderList();
    ListBox2Click();
}

// ------------------------------------------------------------- buttons --

GenerationPhotos GenerationWindowModel::photos() const {
    GenerationPhotos photos;
    // Built again at each start from the project and the window's current border choices.
    photos.PreparedPaths = main_.project().PreparedPaths;
    photos.BorderIndexes = photoBorders_;
    photos.Borders = borders_;
    photos.Mode = borderMode_;
    photos.Background = main_.project().BackgroundColour;
    return photos;
}

void GenerationWindowModel::SpeedButton1Click() {
    // Event pumping during a run can deliver another start click; it is ignored while the driver
    // runs.
    if (driver_.running()) return;
    leaveAfterRun_ = false;
    try {
        lastResult_ = driver_.GenerateVideo(title_.card(), photos());
    } catch (const Error& e) {
        lastResult_ = {};
        // A failed run leaves an empty result and reports the error's text in a message box.
        main_.dialogs().message(NoticeCaption, e.what(), MessageButtons::Ok);
    }
    // The throttle in frameComposed may have skipped the last frames, so the preview ends on the
    // final one. Clearing lastFrame_ afterwards releases those pixels.
    if (!lastFrame_.isNull()) showFrame(lastFrame_);
    lastFrame_ = QImage();
    // Set by FormClose when the window was closed during the run.
    if (leaveAfterRun_) leave();
}

void GenerationWindowModel::SpeedButton2Click() { CancelGeneration(); }

void GenerationWindowModel::CancelGeneration() { driver_.CancelGeneration(); }

void GenerationWindowModel::leave() {
    visible_ = false;
    leaveAfterRun_ = false;
    main_.controls().WindowEnabled = true;
    cancelVisible_ = true;
    backVisible_ = false;
}

// Hidden during a run; should it be pressed then anyway, it acts as the close box.
void GenerationWindowModel::SpeedButton3Click() { FormClose(); }

void GenerationWindowModel::FormClose() {
    if (!driver_.running()) return leave();
    // Hiding the window while the video goes on would let the project
    // change under it: the run is cancelled and the window leaves after it.
    leaveAfterRun_ = true;
    // Called before cancelling, so the cancelled run ends without the question about the output
    // folder.
    driver_.skipFolderQuestion();
    CancelGeneration();
}

// ---------------------------------------------------- the driver's window --

void GenerationWindowModel::stopSongPreview() { main_.stopSongPreview(); }

void GenerationWindowModel::SetEditingEnabled(bool flag) { main_.SetEditingEnabled(flag); }

void GenerationWindowModel::showRunning(int32_t songFrames) {
    cancelVisible_ = true;
    backVisible_ = false;
    // The bar runs from 0 to songFrames, one step per composed frame.
    progressMax_ = songFrames;
    progressPosition_ = 0;
}

void GenerationWindowModel::showStopped() {
    backVisible_ = true;
    cancelVisible_ = false;
}

void GenerationWindowModel::setStatusLine(const std::string& text) { statusLine_ = text; }

void GenerationWindowModel::frameComposed(const MclImage& frame) {
    // Counted for every frame, whether or not the preview shows it.
    ++progressPosition_;
    lastFrame_ = frame.pixels;
    const auto now = std::chrono::steady_clock::now();
    // At most one frame per PictureInterval reaches the preview: at 25 frames a second that is
    // about one frame in five.
    if (now - lastPicture_ < PictureInterval) return;
    lastPicture_ = now;
    showFrame(lastFrame_);
}

void GenerationWindowModel::showFrame(const QImage& frame) {
    // The preview bitmap is reallocated only when its size or format differs from the fixed RGB32
    // preview size.
    if (picture_.size() != QSize(PictureWidth, PictureHeight) ||
        picture_.format() != QImage::Format_RGB32)
        picture_ = QImage(PictureWidth, PictureHeight, QImage::Format_RGB32);
    QPainter dc(&picture_);
    MclImage shown{frame};
    // The frame is drawn into the whole preview rectangle.
    MclImgShowInRect(shown, dc, 0, 0, PictureWidth, PictureHeight, 0);
}

void GenerationWindowModel::letEventsRun() { main_.runPendingWork(); }

void GenerationWindowModel::ReportProgress(MclConverter& h, int kind, int64_t frame,
                                           int64_t /*samples*/, int percent) {
    const int32_t songFrames = main_.project().SongFrames;
    std::string line, remaining, percentText;
    // Kind 0 reports the total elapsed time, 1 preparation, 2 the frame count, 3 the frame count
    // with the remaining time, and 4 a percentage; any other kind shows an unrecognised-code text.
    switch (kind) {
    case 0:
        line = "总共所用时间: " + MclMakeTimeStr(MclGetElapsedTime(h));
        break;
    case 1:
        line = "正准备生成...";
        break;
    case 2:
        line = frameCountLine(frame, songFrames, "帧 ");
        break;
    case 3:
        line = frameCountLine(frame, songFrames, "帧: ");
        remaining = MclMakeTimeStr(MclGetRemainingTime(h, songFrames, driver_.SongSamples()));
        break;
    case 4:
        percentText = "生成进度，处理完成: " + std::to_string(percent) + "%";
        break;
    default:
        line = "无法识别编码!";
        break;
    }
    // All three texts are rewritten on each call, so those a kind leaves empty fall back to their
    // bare prefix. For example, kind 4 with percent 37 clears progressInfo_ and shows the
    // percentage after ProgressPrefix.
    progressInfo_ = line;
    remainingTime_ = RemainingPrefix + remaining;
    statusLine_ = ProgressPrefix + percentText;
    // Lets queued events, such as a cancel click, run between the converter's steps.
    main_.runPendingWork();
}

void GenerationWindowModel::ReportError(int /*code*/, int /*frame*/, int* action) {
    if (action) *action = 2;
    // The converter's error text is shown after the progress prefix.
    statusLine_ = ProgressPrefix + MclGetErrorStr();
}

void GenerationWindowModel::openFolder(const std::string& folder) {
    // With an empty opener, this does nothing.
    if (opener_) opener_(folder);
}

}  // namespace mtv
