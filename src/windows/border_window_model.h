#pragma once
// The border window "设置边框": previews each border on each photo, assigns
// a border to the current photo or to every photo without one, steps through
// the photos and starts an outside border-making tool.
#include "pictures/border_list.h"
#include "windows/main_window_model.h"

#include <QImage>
#include <functional>
#include <string>
#include <vector>

namespace mtv {

class BorderWindowModel {
public:
    static constexpr int PreviewWidth = 353;
    static constexpr int PreviewHeight = 289;

    // Starts a program without waiting for it; false when it cannot start.
    using ProgramStarter =
        std::function<bool(const std::string& program, const std::vector<std::string>& args)>;

    // Creating the window (at program start) loads the border lists; a list
    // file that cannot be opened is reported.
    explicit BorderWindowModel(MainWindowModel& main, ProgramStarter starter = startDetached);
    ~BorderWindowModel();
    BorderWindowModel(const BorderWindowModel&) = delete;
    BorderWindowModel& operator=(const BorderWindowModel&) = delete;

    bool visible() const { return visible_; }
    const BorderList& borders() const { return borders_; }
    int selectedBorder() const { return selectedBorder_; }
    const std::string& statusText() const { return status_; }
    bool previousEnabled() const { return previousEnabled_; }
    bool nextEnabled() const { return nextEnabled_; }
    // The preview's picture; null until a photo was composed with a border.
    const QImage& preview() const { return preview_; }

    // "边框设置" in the main window. False when the window did not open (the
    // list file could not be read, or there are no photos).
    bool open();
    // A click on a border name.
    void selectBorder(int position);
    // The preview, the navigation buttons and the status line for the main
    // window's selected photo and the selected border.
    void refresh();

    void save();                     // "保存"
    void applyToAllWithoutBorder();  // "应用到所有无边框图片"
    void previousPhoto();            // "上一幅图片"
    void nextPhoto();                // "下一幅图片"
    void back();                     // "返回"
    void closeBox();                 // the title bar's close box
    void addOwnBorder();             // "添加自己的边框"

    // The outside border-making tool: the program `bordertool` in the
    // application home, when there is one.
    std::filesystem::path borderToolPath() const;

    static bool startDetached(const std::string& program, const std::vector<std::string>& args);

private:
    bool loadBorderList();
    void leave();

    MainWindowModel& main_;
    ProgramStarter starter_;
    BorderList borders_;
    int selectedBorder_ = -1;
    bool visible_ = false;
    int rememberedRow_ = -1;
    std::string status_;
    bool previousEnabled_ = true;
    bool nextEnabled_ = true;
    QImage preview_;
};

}  // namespace mtv
