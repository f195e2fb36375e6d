#pragma once
// The output folder window "请选择输出目录": a tree of the disk's folders
// whose selection the main window's folder edit follows, with "确定" and
// "取消".
#include "windows/main_window_model.h"

#include <string>

namespace mtv {

class OutputFolderWindowModel {
public:
    static constexpr const char* Caption = "请选择输出目录";
    static constexpr int ClientWidth = 331;
    static constexpr int ClientHeight = 300;

    explicit OutputFolderWindowModel(MainWindowModel& main) : main_(main) {}

    bool visible() const { return visible_; }
    // The folder the tree starts at: the user's home folder.
    static std::string startFolder();

    // "选择输出路径": shows the window and disables the main window; the
    // tree's first selection follows at once.
    void open();
    // The tree's selection changed or was clicked: the folder edit shows it.
    void selectFolder(const std::string& folder);
    // "确定": the folder with one "/" at its end becomes the output folder.
    // A folder that has vanished meanwhile is reported and the window stays.
    void confirm();
    // "取消": the window closes and the output folder is emptied.
    void cancel();
    // The title bar's close box: the last folder shown stays.
    void closeBox();

private:
    void leave();

    MainWindowModel& main_;
    bool visible_ = false;
    std::string selected_;
};

// A folder path as the output folder: with "/" appended unless it is empty
// or already ends with one (a root keeps its single "/").
std::string withTrailingSeparator(const std::string& folder);

}  // namespace mtv
