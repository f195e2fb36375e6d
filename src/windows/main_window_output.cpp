// The main window's output settings and help: the MTV name and the help page.
#include "base/error.h"
#include "base/gb18030.h"
#include "windows/main_window_model.h"

#include <system_error>

namespace fs = std::filesystem;

namespace mtv {

void MainWindowModel::enterMtvName() {
    // A cancelled dialog empties the name; it does not keep the old one.
    project_.MtvName = dialogs_.askText(NameCaption, NamePrompt, {}).value_or(std::string());
}

void MainWindowModel::openHelp() {
    // The shipped folder is copied first, so the check below sees a restored page.
    copyShippedFolder("help", home_.helpFolder());
    const fs::path page = helpPage();
    std::error_code ec;
    if (!fs::is_regular_file(page, ec)) {
        dialogs_.message(NoticeCaption, "找不到帮助文件" + quotedText(utf8FromPath(page)) + "。",
                         MessageButtons::Ok);
        return;
    }
    // A missing opener counts the same as one that could not start a program.
    if (!openDocument_ || !openDocument_(page))
        dialogs_.message(
            NoticeCaption,
            "无法打开帮助文件" + quotedText(utf8FromPath(page)) + "：没有找到可以显示网页的程序。",
            MessageButtons::Ok);
}

}  // namespace mtv
