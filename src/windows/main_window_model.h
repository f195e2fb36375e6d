#pragma once
// The main window's state and handlers, without widgets: the project, the
// enabled states of its controls, the photo preview, the song preview, and
// the operations of its start and close. The handlers live in one file per
// concern: main_window_photos.cpp, main_window_song.cpp,
// main_window_style.cpp, main_window_output.cpp, main_window_preprocess.cpp,
// main_window_generation.cpp.
#include "base/app_home.h"
#include "base/user_dialogs.h"
#include "lyrics/lyric_sequencer.h"
#include "media/song_player.h"
#include "pictures/border_list.h"
#include "project/project_rules.h"
#include "project/project_state.h"
#include "project/project_store.h"
#include "windows/main_window_controls.h"

#include <QImage>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mtv {

class GenerationWindowModel;

// What the song preview's controls show.
struct SongPreviewControls {
    bool PlayDown = false;  // the play button is a toggle: down while the song plays
    bool PlayEnabled = true;
    std::string PlayCaption = "播放";
    std::string CurrentTimeText = "当前时间:00:00:00";
    std::string LyricLineText;  // the yellow-on-black box: the line on screen

    bool operator==(const SongPreviewControls&) const = default;
};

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

    // ------------------------------------------------ the photo list (photos)
    static constexpr const char* PhotoFilter =
        "所支持文件格式(*.bmp,*.jpg,*.jpeg,*.wmf)|*.bmp;*.jpg;*.jpeg;*.wmf";
    static constexpr int PreviewWidth = 320;
    static constexpr int PreviewHeight = 240;

    void addPhotos();    // "添加"
    void deletePhoto();  // "删除"
    void clearPhotos();  // "清除"
    // "上移" / "下移": true when two rows were swapped; the list then keeps
    // the selected row in view (keepRowVisibleScroll).
    bool moveUp();
    bool moveDown();
    // Selecting a photo row shows it in the preview (PreviewPhoto).
    void selectRow(int row);
    void PreviewPhoto(int row);
    // "加入边框": the preview composes the photos' borders while it is ticked.
    void setBorderCheck(bool checked) { controls_.BorderCheck = checked; }
    // The border library the preview takes a photo's border from; the border
    // window lends its list while it exists (nullptr: no borders).
    void attachBorderList(const BorderList* borders) { borders_ = borders; }

    // The preview picture (320 x 240; null until a photo was shown), its
    // label, and the photo it was made from without any lyric on it.
    const QImage& previewPicture() const { return previewPicture_; }
    const QImage& PreviewBackground() const { return previewBackground_; }
    bool previewHoldsPhoto() const { return !previewBackground_.isNull(); }
    const std::string& previewLabel() const { return previewLabel_; }

    // ------------------------------------------------ the song preview (song)
    static constexpr const char* SongFilter =
        "所支持文件格式(*.mp3,*.wav,*.wma,*.ogg,*.mpg,*.MPEG,*.DAT)|*.mp3;*.wma;*.wav;*.ogg;*.mpg;"
        "*.MPEG;*.DAT";
    static constexpr const char* LyricFilter = "所支持文件格式(*.Lrc;*.ksc)|*.lrc;*.ksc";
    static constexpr const char* NoSongMessage = "请先添加主题背景音乐文件!";
    static constexpr int AdjustStepMs = 100;

    // Without a player the play button reports that the song cannot play.
    void attachSongPlayer(SongPlayer& player) { player_ = &player; }
    const SongPreviewControls& songPreview() const { return songPreview_; }
    bool songPreviewPlaying() const { return songPreview_.PlayDown; }
    LyricSequencer& lyrics() { return lyrics_; }

    void SpeedButton1Click();  // "添加音乐"
    void SpeedButton2Click();  // "添加歌词"
    void SpeedButton3Click();  // "播放" / "停止": the toggle went down or up
    void SpeedButton4Click();  // "-100ms": the lyrics come earlier
    void SpeedButton5Click();  // "+100ms": the lyrics come later
    void FilterGraph1Activate();
    // The 10 ms tick while a song plays: the player's position and end.
    void tickSongPreview();
    void DSTrackBar1Timer(int64_t currentMs, int64_t stopMs);
    // Typing into the lyric path's edit.
    void setLyricPath(const std::string& path) { project_.LyricPath = path; }

    // ------------------------------------------ colours and lyric style (style)
    void chooseBackgroundColour();                   // "背景颜色设置:" panel
    void chooseLyricColour();                        // "颜色：" panel
    void chooseLyricOutlineColour();                 // "描边颜色：" panel
    void setLyricFontName(const std::string& name);  // "歌词字体样式:"
    void setLyricFontSize(int size);                 // "歌词字体大小:"
    void setHorizontalOffset(int pixels);            // "歌词水平偏移: "
    void setVerticalOffset(int pixels);              // "歌词重直偏移: "
    void ComboBox3Change(int rowsIndex);  // "同步歌词显示行数：" 0 "2行", 1 "1行"
    void ComboBox4Change(int modeIndex);  // "显示方式：" 0..2
    // The style sample over the preview, unless the song plays or the preview
    // holds no photo.
    void redrawStyleSample();

    // ------------------------------------------- output settings and help (output)
    static constexpr const char* NameCaption = "请输入相册名";
    static constexpr const char* NamePrompt = "不要含扩展名！如:青春之歌，不加.avi";
    static constexpr const char* HelpPageName = "index.html";

    void enterMtvName();  // " 请输入MTV名"
    void setMtvName(const std::string& name) { project_.MtvName = name; }

    // Opens a file with the desktop's own program for it; false when none
    // could be started.
    using DocumentOpener = std::function<bool(const std::filesystem::path& file)>;
    void setDocumentOpener(DocumentOpener opener) { openDocument_ = std::move(opener); }
    // "操作帮助": the help page in the home's `help` folder (copied there
    // from the installed data when missing), in the desktop's browser.
    void openHelp();
    std::filesystem::path helpPage() const { return home_.helpFolder() / HelpPageName; }

    // Work run while a long operation goes on ("let pending messages run"):
    // the GUI processes its events, the command line draws its progress.
    void setPendingWork(std::function<void()> work) { pendingWork_ = std::move(work); }
    void runPendingWork() const {
        if (pendingWork_) pendingWork_();
    }

    // Enables or disables the editing controls that must not change while
    // photos are pre-processed or a video is generated.
    void SetEditingEnabled(bool flag);

    // "保存预处理": writes every photo without a copy fitted into 720 x 576
    // into `temp`, marks it pre-processed and rebuilds PreparedPaths; removes
    // the copies of photos no longer listed. A photo whose copy could not be
    // made stays not pre-processed ("0"), so the next run tries it again.
    void preprocessPhotos();
    // The photos of the last run whose copy could not be made (unreadable,
    // unwritable, or no name free of other files), and why, position by position.
    const std::vector<std::string>& preprocessFailures() const { return preprocessFailures_; }
    const std::vector<std::string>& preprocessFailureReasons() const {
        return preprocessFailureReasons_;
    }

    // "进入生成MTV" (main_window_generation.cpp): lists the pre-processed
    // photos and their borders and opens the generation window.
    void SpeedButton12Click(GenerationWindowModel& generation);
    // A generation stops the song preview before it starts.
    void stopSongPreview();

    // Closing: asks whether to keep the project, then saves or discards it,
    // and stops the song. A save that fails is reported; the program still
    // closes.
    void close();

private:
    // Runs a step of a handler; a failure is shown in a message box and the
    // step counts as not done.
    bool reported(const std::function<void()>& step);
    void showPreview(const QImage& picture);
    void startPlayback();
    void stopPlayback();
    void drawLyricTick(int32_t lyricTime);
    void photoCountChanged() { project_.PhotoCountText = photoCountText(project_.Photos.size()); }
    bool swapRows(int from, int to);

    AppHome home_;
    UserDialogs& dialogs_;
    ProjectStore store_;
    ProjectState project_;
    MainWindowControls controls_;
    std::optional<std::string> loadError_;
    const TitleClipsSource* titleClips_ = nullptr;
    std::function<void()> pendingWork_;
    std::vector<std::string> preprocessFailures_;
    std::vector<std::string> preprocessFailureReasons_;

    // The photo preview.
    const BorderList* borders_ = nullptr;
    QImage previewPicture_;
    QImage previewBackground_;
    std::string previewLabel_;

    // The song preview. The sequencer reads the project's lyric style and
    // timing adjustment as they change.
    SongPlayer* player_ = nullptr;
    SongPreviewControls songPreview_;
    LyricSequencer lyrics_{project_.Lyric, project_.LyricAdjustMs};
    std::string songDialogFolder_;  // the song and lyric buttons share one file dialog
    bool inTick_ = false;

    DocumentOpener openDocument_;
};

// How far the photo list scrolls (in pixels; 0 for not at all) to keep the
// focused row in view after a move: only when that row lies above the top
// visible row, or more rows below it than are fully visible; then by the
// row's top, relative to the list's client area, minus 50.
int keepRowVisibleScroll(int focusedRow, int topRow, int fullyVisibleRows, int focusedRowTop);

}  // namespace mtv
