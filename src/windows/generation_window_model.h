#pragma once
// The generation window "请耐心等待": the border choice for the video, the
// border lists the photo loader reads, the start, cancel and back buttons,
// the progress texts the converter's callbacks write, and a preview of the
// frames. A view only shows this state and forwards its events; the progress
// callback lets the view's events run, so that "取消生成" works while a video
// is made.
#include "generation/generation_driver.h"
#include "generation/generation_host.h"
#include "pictures/border_list.h"
#include "pictures/picture_routines.h"
#include "windows/main_window_model.h"
#include "windows/title_window_model.h"

#include <QImage>
#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace mtv {

class GenerationWindowModel : public GenerationHost {
public:
    static constexpr const char* Caption = "请耐心等待";
    static constexpr const char* StartCaption = "开始生成";
    static constexpr const char* CancelCaption = "取消生成";
    static constexpr const char* BackCaption = "返回主界面";
    static constexpr const char* BorderModeCaption = "加入边框";
    static constexpr std::array<const char*, 3> BorderModeTexts = {"不加边框", "按原设置的顺序",
                                                                   "自动随机的顺序"};
    // Image1: the frame preview during a run, the border preview otherwise.
    static constexpr int PictureWidth = 241, PictureHeight = 201;
    // The preview takes a frame at most this often; the run never waits for it.
    static constexpr std::chrono::milliseconds PictureInterval{200};

    // Opens a folder in the desktop's file browser.
    using FolderOpener = std::function<void(const std::string& folder)>;

    GenerationWindowModel(MainWindowModel& main, const TitleWindowModel& title,
                          FolderOpener opener = openFolderOnDesktop);

    // ------------------------------------------------------------ shown --
    bool visible() const { return visible_; }
    const std::string& progressInfo() const { return progressInfo_; }  // progressinfo
    int32_t progressMax() const { return progressMax_; }               // ProgressBar1
    int32_t progressPosition() const { return progressPosition_; }
    const std::string& statusLine() const { return statusLine_; }        // StaticText4
    const std::string& remainingTime() const { return remainingTime_; }  // lefttime
    bool startEnabled() const { return main_.controls().StartGeneration; }
    bool cancelVisible() const { return cancelVisible_; }
    bool backVisible() const { return backVisible_; }
    BorderMode borderMode() const { return borderMode_; }   // RadioGroup1
    const QImage& picture() const { return picture_; }      // Image1
    const BorderList& borders() const { return borders_; }  // ListBox1 (paths), ListBox2 (names)
    int selectedBorder() const { return selectedBorder_; }
    const std::vector<std::string>& photoBorders() const { return photoBorders_; }  // ListBox3
    bool running() const { return driver_.running(); }
    // The notice shown before a run when the chosen frame rate is not one a
    // disc player takes with these (PAL) frame sizes; empty at 25.
    std::string frameRateNotice() const;
    const GenerationResult& lastResult() const { return lastResult_; }
    GenerationDriver& driver() { return driver_; }

    // --------------------------------------------------------- handlers --
    // FormCreate: the border lists, then the border preview. A list file that
    // cannot be read is reported and the lists keep what they held.
    void FormCreate();
    // The window's part of the main window's "进入生成MTV": the per-photo
    // border list, the opening texts, the border lists and their preview.
    void open(std::vector<std::string> photoBorders);
    void setBorderMode(BorderMode mode);
    // A click on a border name, then ListBox2Click.
    void selectBorder(int position);
    // The border preview: the selected border on a photo drawn at random.
    void ListBox2Click();
    void SpeedButton1Click();  // "开始生成"
    void SpeedButton2Click();  // "取消生成"
    void SpeedButton3Click();  // "返回主界面"
    // The close box. During a run it cancels the video and the window leaves
    // once the run has ended, without the question about the output folder.
    void FormClose();
    void CancelGeneration();

    // ---------------------------------------------- the driver's window --
    void stopSongPreview() override;
    void SetEditingEnabled(bool flag) override;
    void showRunning(int32_t songFrames) override;
    void showStopped() override;
    void setStatusLine(const std::string& text) override;
    void frameComposed(const MclImage& frame) override;
    void letEventsRun() override;
    void ReportProgress(MclConverter& h, int kind, int64_t frame, int64_t samples,
                        int percent) override;
    void ReportError(int code, int frame, int* action) override;
    void openFolder(const std::string& folder) override;

    static void openFolderOnDesktop(const std::string& folder);

private:
    bool loadBorderList();
    void showFrame(const QImage& frame);
    void leave();
    GenerationPhotos photos() const;

    MainWindowModel& main_;
    const TitleWindowModel& title_;
    FolderOpener opener_;
    GenerationDriver driver_;

    bool visible_ = false;
    std::string progressInfo_ = "当前第　　帧，总共　　　　帧";
    int32_t progressMax_ = 100;
    int32_t progressPosition_ = 0;
    std::string statusLine_ = "生成进度：";
    std::string remainingTime_ = "剩余时间:";
    bool cancelVisible_ = false;
    bool backVisible_ = true;
    BorderMode borderMode_ = BorderMode::AsAssigned;
    QImage picture_;
    BorderList borders_;
    int selectedBorder_ = -1;
    std::vector<std::string> photoBorders_;
    GenerationResult lastResult_;
    bool leaveAfterRun_ = false;

    QImage lastFrame_;  // shares the last composed frame's pixels until the preview takes it
    std::chrono::steady_clock::time_point lastPicture_{};
};

}  // namespace mtv
