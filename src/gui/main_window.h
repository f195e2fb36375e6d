#pragma once
// The main window "MTV电子相册制作": a thin view over MainWindowModel. Every
// control forwards its event to the model's handler and then shows the
// model's state again; the 10 ms song timer drives the song preview.
#include "windows/border_window_model.h"
#include "windows/generation_window_model.h"
#include "windows/main_window_model.h"
#include "windows/output_folder_window_model.h"
#include "windows/title_window_model.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableView;
class QVBoxLayout;

namespace mtv {
class TransitionViewWidget;
}

namespace mtv::gui {

class BorderWindow;
class ColourPanel;
class GenerationWindow;
class OutputFolderWindow;
class PhotoListModel;
class TitleWindow;

// The models of the windows the main window opens; a button whose window's
// model is missing opens nothing.
struct SecondaryModels {
    TitleWindowModel* title = nullptr;
    BorderWindowModel* borders = nullptr;
    GenerationWindowModel* generation = nullptr;
};

class MainWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 729;
    static constexpr int ClientHeight = 636;
    static constexpr const char* Caption = "MTV电子相册制作";
    static constexpr const char* TipText =
        "提示: 先添加音乐及歌词＞＞接着加入片头片尾及相应数目的图片＞＞设好输出路径和MTV名>>"
        "保存预处理>>进入生成MTV";
    static constexpr int SongTimerMs = 10;
    // How often a long run (pre-processing, a video) lets the windows'
    // events run at most.
    static constexpr int EventTurnMs = 100;

    explicit MainWindow(MainWindowModel& model, SecondaryModels secondary = {},
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    // Shows every control as the model has it.
    void refresh();
    OutputFolderWindow* outputFolderWindow() const { return folderWindow_.get(); }
    TitleWindow* titleWindow() const { return titleWindow_.get(); }
    BorderWindow* borderWindow() const { return borderWindow_.get(); }
    GenerationWindow* generationWindow() const { return generationWindow_.get(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The areas of the window, top to bottom (main_window_areas.cpp).
    void buildTipStrip(QVBoxLayout* layout);
    void buildSongArea(QVBoxLayout* layout);
    void buildTitleStrip(QVBoxLayout* layout);
    void buildPhotoArea(QVBoxLayout* layout);
    void buildOutputArea(QVBoxLayout* layout);
    void buildButtonStrip(QVBoxLayout* layout);
    void buildProgressStrip(QVBoxLayout* layout);
    void connectControls();

    // Runs a model handler, then shows the model's state.
    void run(const std::function<void()>& handler);
    void refreshControls();
    void refreshPhotoList();
    void refreshPreview();
    void refreshSongPreview();
    void refreshColourPanels();
    void keepSelectedRowVisible();
    void songTick();
    void chooseOutputFolder();
    void createSecondaryWindows(SecondaryModels secondary);
    // "进入生成MTV": the photos for the video, then the generation window.
    void openGenerationWindow();
    // While photos are pre-processed or a video is made, the windows show
    // the progress and answer the user.
    void letEventsRun();
    // The secondary window that is open now, if any.
    QWidget* openSecondaryWindow() const;

    MainWindowModel& model_;
    OutputFolderWindowModel folderModel_;
    std::unique_ptr<OutputFolderWindow> folderWindow_;
    std::unique_ptr<TitleWindow> titleWindow_;
    std::unique_ptr<BorderWindow> borderWindow_;
    GenerationWindowModel* generationModel_ = nullptr;
    std::unique_ptr<GenerationWindow> generationWindow_;
    QTimer songTimer_;
    QElapsedTimer eventTurn_;  // since the windows' last turn during a run
    bool refreshing_ = false;
    bool preprocessing_ = false;
    QWidget* content_ = nullptr;
    std::vector<PhotoEntry> shownPhotos_;

    // The song area.
    QPushButton* songButton_ = nullptr;     // SpeedButton1 "添加音乐"
    QLineEdit* songEdit_ = nullptr;         // Edit1
    QPushButton* lyricButton_ = nullptr;    // SpeedButton2 "添加歌词"
    QLineEdit* lyricEdit_ = nullptr;        // Edit2
    QPushButton* playButton_ = nullptr;     // SpeedButton3 "播放" / "停止"
    QPushButton* earlierButton_ = nullptr;  // SpeedButton4 "-100ms"
    QPushButton* laterButton_ = nullptr;    // SpeedButton5 "+100ms"
    QLabel* adjustLabel_ = nullptr;         // Label3
    QComboBox* rowsSelector_ = nullptr;     // ComboBox3
    QComboBox* modeSelector_ = nullptr;     // ComboBox4
    QLineEdit* lyricLineEdit_ = nullptr;    // Edit3
    QLabel* totalTimeLabel_ = nullptr;      // totalTime
    QLabel* currentTimeLabel_ = nullptr;    // currenttime
    // The title strip.
    QPushButton* titleButton_ = nullptr;  // "设置片头片尾"
    QLineEdit* titleSummaryEdit_ = nullptr;
    // The photo area.
    PhotoListModel* photoListModel_ = nullptr;
    QTableView* photoList_ = nullptr;  // picturelist
    QPushButton* addButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* clearButton_ = nullptr;
    QPushButton* upButton_ = nullptr;
    QPushButton* downButton_ = nullptr;
    QPushButton* bordersButton_ = nullptr;  // "边框设置"
    QCheckBox* borderCheck_ = nullptr;      // CheckBox1 "加入边框"
    QLabel* photoCountLabel_ = nullptr;
    QLabel* adviceLabel_ = nullptr;  // picAdvice
    QSpinBox* staySpinner_ = nullptr;
    QSpinBox* transitionSpinner_ = nullptr;
    QLabel* previewLabel_ = nullptr;           // picNum
    TransitionViewWidget* preview_ = nullptr;  // TransitionView1
    // The output settings.
    QPushButton* folderButton_ = nullptr;  // "选择输出路径"
    QLineEdit* folderEdit_ = nullptr;      // Edit4
    QPushButton* nameButton_ = nullptr;    // " 请输入MTV名"
    QLineEdit* nameEdit_ = nullptr;        // Edit5
    QComboBox* frameRateSelector_ = nullptr;
    QComboBox* videoTypeSelector_ = nullptr;
    ColourPanel* backgroundPanel_ = nullptr;
    QFontComboBox* fontSelector_ = nullptr;  // RzFont
    QSpinBox* fontSizeSpinner_ = nullptr;    // RzSpinner2
    ColourPanel* colourPanel_ = nullptr;     // Panel6
    ColourPanel* outlinePanel_ = nullptr;    // Panel7
    QSpinBox* horizontalSpinner_ = nullptr;  // RzSpinner3
    QSpinBox* verticalSpinner_ = nullptr;    // RzSpinner4
    // The button and progress strips.
    QPushButton* preprocessButton_ = nullptr;  // SpeedButton13 "保存预处理"
    QPushButton* generateButton_ = nullptr;    // SpeedButton12 "进入生成MTV"
    QPushButton* helpButton_ = nullptr;        // "操作帮助"
    QProgressBar* progressBar_ = nullptr;      // ProgressBar1
};

}  // namespace mtv::gui
