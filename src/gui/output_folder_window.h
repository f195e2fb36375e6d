#pragma once
// The output folder window "请选择输出目录" (TForm2): a tree of the disk's
// folders, starting at the user's home folder, with "确定" and "取消".
#include "windows/output_folder_window_model.h"

#include <QDialog>

class QFileSystemModel;
class QTreeView;

namespace mtv::gui {

class OutputFolderWindow : public QDialog {
    Q_OBJECT
public:
    OutputFolderWindow(OutputFolderWindowModel& model, QWidget* mainWindow);

    // Shows the window, centred on the screen, and selects the start folder.
    void open() override;
    QTreeView* tree() const { return tree_; }

signals:
    // The model changed what the main window shows.
    void changed();

protected:
    void reject() override;

private:
    void folderSelected(const QModelIndex& index);

    OutputFolderWindowModel& model_;
    QFileSystemModel* folders_;
    QTreeView* tree_;
};

}  // namespace mtv::gui
