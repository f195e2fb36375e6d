#pragma once
// The output folder window "请选择输出目录" (TForm2): a tree of the disk's
// folders, starting at the user's home folder, with "确定" and "取消".
#include "gui/secondary_window.h"
#include "windows/output_folder_window_model.h"

class QFileSystemModel;
class QTreeView;

namespace mtv::gui {

class OutputFolderWindow : public SecondaryWindow {
public:
    OutputFolderWindow(OutputFolderWindowModel& model, QWidget* mainWindow);

    // Shows the window, centred on the screen, and selects the start folder.
    void open() override;
    // The tree keeps its own state; the main window shows the folder.
    void refresh() override {}
    QTreeView* tree() const { return tree_; }

protected:
    bool modelVisible() const override { return model_.visible(); }
    void closeBox() override { model_.closeBox(); }

private:
    void folderSelected(const QModelIndex& index);

    OutputFolderWindowModel& model_;
    QFileSystemModel* folders_;
    QTreeView* tree_;
};

}  // namespace mtv::gui
