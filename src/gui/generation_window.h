#pragma once
// The generation window "请耐心等待" (TForm3): the frame count, progress bar,
// status line and remaining time that the converter's callbacks write,
// "开始生成" with "取消生成" / "返回主界面" in one place, the border choice
// for the video, and a picture that shows the frames while a video is made
// and a border on a photo otherwise. A thin view over GenerationWindowModel;
// centred on the main window, modeless. While a video is made the model lets
// the window's events run, so the window paints and "取消生成" answers.
#include "gui/secondary_window.h"
#include "windows/generation_window_model.h"

#include <array>

class QLabel;
class QListWidget;
class QProgressBar;
class QRadioButton;

namespace mtv::gui {

class PictureView;

class GenerationWindow : public SecondaryWindow {
public:
    static constexpr int ClientWidth = 335;
    static constexpr int ClientHeight = 385;

    GenerationWindow(GenerationWindowModel& model, QWidget* mainWindow);

    // Shows the window, centred on the main window, once the main window's
    // "进入生成MTV" has opened the model.
    void open() override { showCentred(); }
    void refresh() override;

protected:
    bool modelVisible() const override { return model_.visible(); }
    // During a run the model cancels the video and leaves once it has
    // ended: the window stays until then.
    void closeBox() override { model_.FormClose(); }
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildBorderModes();
    void connectControls();

    GenerationWindowModel& model_;
    QLabel* progressInfo_ = nullptr;  // progressinfo
    QLabel* remaining_ = nullptr;     // lefttime
    QProgressBar* progressBar_ = nullptr;
    QLabel* status_ = nullptr;                    // StaticText4
    QPushButton* startButton_ = nullptr;          // SpeedButton1 "开始生成"
    QPushButton* cancelButton_ = nullptr;         // SpeedButton2 "取消生成"
    QPushButton* backButton_ = nullptr;           // SpeedButton3 "返回主界面"
    std::array<QRadioButton*, 3> borderModes_{};  // RadioGroup1
    PictureView* picture_ = nullptr;              // Image1
    QListWidget* borderNames_ = nullptr;          // ListBox2
    QListWidget* borderPaths_ = nullptr;          // ListBox1, hidden
    QListWidget* photoBorders_ = nullptr;         // ListBox3, hidden
};

}  // namespace mtv::gui
