/*
 * Tracks the folder picked in the output folder window and writes it into the main window's
 * project. Each selection goes there at once; confirm checks that the folder still exists and
 * appends "/", and cancel empties it. Opening disables the main window, and each way out enables
 * it again.
 */
#include "windows/output_folder_window_model.h"

#include "base/error.h"
#include "base/gb18030.h"

#include <QDir>
#include <system_error>

namespace fs = std::filesystem;

namespace mtv {

std::string OutputFolderWindowModel::startFolder() { return u8(QDir::homePath()); }

void OutputFolderWindowModel::open() {
    visible_ = true;
    main_.controls().WindowEnabled = false;
}

void OutputFolderWindowModel::selectFolder(const std::string& folder) {
    selected_ = folder;
    main_.project().OutputFolder = folder;
}

void OutputFolderWindowModel::confirm() {
    std::error_code ec;
    // An empty selection skips the check and is stored empty. The error code makes a failing
    // status check count as "not a folder" instead of throwing.
    if (!selected_.empty() && !fs::is_directory(pathFromUtf8(selected_), ec)) {
        main_.dialogs().message(NoticeCaption,
                                "文件夹" + quotedText(selected_) + "已不存在，请重新选择输出目录。",
                                MessageButtons::Ok);
        return;
    }
    main_.project().OutputFolder = withTrailingSeparator(selected_);
    leave();
}

void OutputFolderWindowModel::cancel() {
    leave();
    main_.project().OutputFolder.clear();
}

void OutputFolderWindowModel::closeBox() { leave(); }

void OutputFolderWindowModel::leave() {
    visible_ = false;
    main_.controls().WindowEnabled = true;
}

std::string withTrailingSeparator(const std::string& folder) {
    if (folder.empty() || folder.back() == '/') return folder;
    return folder + "/";
}

}  // namespace mtv
