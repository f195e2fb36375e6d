/*
 * Keeps the state of the border window on top of the main window model. It loads the border lists,
 * composes a preview of the selected border on the main window's selected photo, writes border
 * indexes into the project's photos and starts an outside tool. The constructor attaches its
 * border list to the main model and the destructor detaches it. open disables the main window, and
 * leave, reached through back, closeBox and addOwnBorder, enables it again. Actions that move the
 * photo selection do so through the main model and then call refresh.
 */
#include "windows/border_window_model.h"

#include "base/gb18030.h"
#include "pictures/photo_preview.h"
#include "pictures/picture_routines.h"
#include "windows/window_borders.h"

#include <QProcess>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace mtv {

BorderWindowModel::BorderWindowModel(MainWindowModel& main, ProgramStarter starter)
    : main_(main), starter_(std::move(starter)) {
    loadBorderList();
    main_.attachBorderList(&borders_);
}

// Detaches the list, so the main model is not left pointing at this member once it is destroyed.
BorderWindowModel::~BorderWindowModel() { main_.attachBorderList(nullptr); }

bool BorderWindowModel::loadBorderList() {
    return loadWindowBorderList(main_, borders_, selectedBorder_);
}

bool BorderWindowModel::open() {
    // A list that cannot be loaded, or a project without photos, keeps the window closed and the
    // main window enabled.
    if (!loadBorderList()) return false;
    if (main_.project().Photos.empty()) return false;
    // Kept for back, which returns the main window to this row; it is -1 when nothing was
    // selected.
    rememberedRow_ = main_.controls().SelectedRow;
    visible_ = true;
    main_.controls().WindowEnabled = false;
    // With nothing selected the first photo is selected, so refresh has a valid row to show.
    if (rememberedRow_ < 0) main_.selectRow(0);
    if (selectedBorder_ < 0 && !borders_.empty()) selectedBorder_ = 0;
    refresh();
    main_.controls().BorderCheck = false;
    return true;
}

void BorderWindowModel::selectBorder(int position) {
    if (position < 0 || position >= borders_.count()) return;
    selectedBorder_ = position;
    refresh();
}

void BorderWindowModel::refresh() {
    const ProjectState& project = main_.project();
    const int row = main_.controls().SelectedRow;
    const int count = int(project.Photos.size());
    // Without a valid selected row, the preview, the navigation buttons and the status line keep
    // what they held.
    if (row < 0 || row >= count) return;

    // Without a selected border or an existing photo, the preview keeps its earlier picture.
    if (selectedBorder_ >= 0) {
        if (auto photo = existingPhotoForBorderPreview(project, row, main_.home().temp()))
            preview_ = ComposeWithBorder(*photo, borders_.pathAt(selectedBorder_), PreviewWidth,
                                         PreviewHeight, project.BackgroundColour);
    }
    previousEnabled_ = row != 0;
    nextEnabled_ = row == 0 || row != count - 1;

    const std::string& index = project.Photos[size_t(row)].BorderIndex;
    // An empty index and "0" both count as no border in the status line.
    const bool hasBorder = !index.empty() && index != "0";
    // Counts are shown starting from one: row 2 of 5 photos reads as picture 3 of 5.
    status_ = "总共" + std::to_string(count) + "张图片;" + "当前第" + std::to_string(row + 1) +
              (hasBorder ? "张;当前图片已有边框" : "张;当前图片还没有边框");
}

void BorderWindowModel::save() {
    const int row = main_.controls().SelectedRow;
    auto& photos = main_.project().Photos;
    if (selectedBorder_ < 0 || row < 0 || row >= int(photos.size())) return;
    // Stored as the decimal position in the border list, so border 4 becomes "4".
    photos[size_t(row)].BorderIndex = std::to_string(selectedBorder_);
}

void BorderWindowModel::applyToAllWithoutBorder() {
    if (selectedBorder_ < 0) return;
    // Only empty indexes are filled; any photo that already has an index, "0" included, keeps it.
    for (auto& photo : main_.project().Photos)
        if (photo.BorderIndex.empty()) photo.BorderIndex = std::to_string(selectedBorder_);
}

void BorderWindowModel::previousPhoto() {
    const int row = main_.controls().SelectedRow;
    // Clamped at the first photo, so row 0 stays at 0.
    main_.selectRow(row > 0 ? row - 1 : 0);
    refresh();
}

void BorderWindowModel::nextPhoto() {
    const int row = main_.controls().SelectedRow;
    const int last = int(main_.project().Photos.size()) - 1;
    main_.selectRow(row < last ? row + 1 : last);
    refresh();
}

void BorderWindowModel::leave() {
    visible_ = false;
    main_.controls().WindowEnabled = true;
    main_.controls().BorderCheck = true;
}

void BorderWindowModel::back() {
    leave();
    // Selecting the row again shows it in the main preview, now with its border.
    const int row = rememberedRow_ >= 0 ? rememberedRow_ : main_.controls().SelectedRow;
    main_.controls().SelectedRow = -1;
    main_.selectRow(row);
}

void BorderWindowModel::closeBox() { leave(); }

fs::path BorderWindowModel::borderToolPath() const { return main_.home().root() / "bordertool"; }

void BorderWindowModel::addOwnBorder() {
    const fs::path tool = borderToolPath();
    // A home without the tool: the button only leaves the window.
    std::error_code ec;
    // The error_code overload keeps a missing or unreadable path from throwing. The tool must be a
    // regular file that this process may execute, and it gets the frame folder as its only
    // argument. The starter's result is not checked.
    if (fs::is_regular_file(tool, ec) && ::access(tool.c_str(), X_OK) == 0)
        starter_(utf8FromPath(tool), {utf8FromPath(main_.home().frameFolder())});
    leave();
}

bool BorderWindowModel::startDetached(const std::string& program,
                                      const std::vector<std::string>& args) {
    QStringList arguments;
    for (const auto& a : args) arguments << qs(a);
    // Returns false when Qt cannot start the process; the started program does not depend on this
    // object afterwards.
    return QProcess::startDetached(qs(program), arguments);
}

}  // namespace mtv
