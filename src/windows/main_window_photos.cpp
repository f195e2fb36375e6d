// The main window's photo list: adding, deleting, clearing and moving rows,
// and the preview of the selected photo.
#include "base/error.h"
#include "base/fonts.h"
#include "base/gb18030.h"
#include "base/text_lines.h"
#include "media/mcl_error.h"
#include "pictures/photo_preview.h"
#include "windows/main_window_model.h"

#include <QPainter>
#include <system_error>

namespace fs = std::filesystem;

namespace mtv {
namespace {

const std::string NewPhotoState = "0";

// A photo the media layer could not read still shows as the plain
// background; the reason is written over it so the user knows why.
void drawPreviewNotice(QImage& picture, const std::string& text) {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(projectFont("宋体", 10));
    const QRect area = picture.rect().adjusted(16, 0, -16, 0);
    QRect box = painter.boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, qs(text));
    box.adjust(-8, -6, 8, 6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 150));
    painter.drawRoundedRect(box, 6, 6);
    painter.setPen(Qt::white);
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, qs(text));
}

// Only the program's own copies are deleted: the list of copies is read from
// a file, and a damaged one must not name a photo elsewhere on the disk.
bool isFileInFolder(const fs::path& file, const fs::path& folder) {
    std::error_code ec;
    const fs::path parent = fs::weakly_canonical(file, ec).parent_path();
    return !ec && parent == fs::weakly_canonical(folder, ec) && !ec &&
           fs::is_regular_file(file, ec);
}

}  // namespace

void MainWindowModel::addPhotos() {
    const std::vector<std::string> files =
        dialogs_.chooseFilesToOpen({PhotoFilter, {}, /*multiple=*/true});
    if (files.empty()) return;
    // A path holding a line break cannot be kept in the photo list file: it
    // would come back as another path.
    std::string refused;
    size_t added = 0;
    for (const std::string& file : files) {
        if (hasLineBreak(file)) {
            refused += "\n" + quotedText(withoutLineBreaks(file));
            continue;
        }
        project_.Photos.push_back(
            {std::to_string(project_.Photos.size() + 1), file, NewPhotoState, {}});
        ++added;
    }
    if (!refused.empty())
        dialogs_.message(NoticeCaption,
                         "相片的路径中含有换行符，无法保存在项目中，未添加：" + refused,
                         MessageButtons::Ok);
    if (added == 0) return;
    controls_.Preprocess = true;
    controls_.Generate = false;
    photoCountChanged();
    if (!songPreview_.PlayDown) selectRow(int(project_.Photos.size()) - 1);
}

void MainWindowModel::deletePhoto() {
    std::vector<PhotoEntry>& photos = project_.Photos;
    const int row = controls_.SelectedRow;
    if (row < 0 || row >= int(photos.size())) return;
    if (row < int(project_.PreparedPaths.size()))
        project_.PreparedPaths.erase(project_.PreparedPaths.begin() + row);
    photos.erase(photos.begin() + row);
    controls_.SelectedRow = -1;
    if (!photos.empty()) {
        const int next = row == int(photos.size()) ? row - 1 : row;
        for (size_t i = size_t(next); i < photos.size(); ++i)
            photos[i].Number = std::to_string(i + 1);
        selectRow(next);
    }
    photoCountChanged();
}

void MainWindowModel::clearPhotos() {
    project_.Photos.clear();
    controls_.SelectedRow = -1;
    photoCountChanged();
    const fs::path temp = store_.tempFolder();
    std::error_code ec;
    if (fs::is_directory(temp, ec)) {
        for (const std::string& prepared : project_.PreparedPaths) {
            const fs::path file = pathFromUtf8(prepared);
            if (isFileInFolder(file, temp)) fs::remove(file, ec);
        }
    }
    project_.PreparedPaths.clear();
    fs::remove(temp / ProjectStore::PhotoListFile, ec);
    fs::remove(temp / ProjectStore::PreparedListFile, ec);
}

bool MainWindowModel::moveUp() {
    controls_.MoveDown = true;
    const int row = controls_.SelectedRow;
    if (row <= 0 || row >= int(project_.Photos.size())) return false;
    return swapRows(row, row - 1);
}

bool MainWindowModel::moveDown() {
    controls_.MoveUp = true;
    const int row = controls_.SelectedRow;
    if (row < 0 || row >= int(project_.Photos.size()) - 1) return false;
    return swapRows(row, row + 1);
}

// The row's photo, state and border change places with its neighbour's (the
// numbers stay with the positions), and so do their prepared copies; the
// neighbour's position becomes the selection.
bool MainWindowModel::swapRows(int from, int to) {
    PhotoEntry& a = project_.Photos[size_t(from)];
    PhotoEntry& b = project_.Photos[size_t(to)];
    std::swap(a.SourcePath, b.SourcePath);
    std::swap(a.SaveState, b.SaveState);
    std::swap(a.BorderIndex, b.BorderIndex);
    std::vector<std::string>& prepared = project_.PreparedPaths;
    if (std::max(from, to) < int(prepared.size()))
        std::swap(prepared[size_t(from)], prepared[size_t(to)]);
    selectRow(to);
    return true;
}

void MainWindowModel::selectRow(int row) {
    if (row < 0 || row >= int(project_.Photos.size())) return;
    controls_.SelectedRow = row;
    PreviewPhoto(row);
}

void MainWindowModel::PreviewPhoto(int row) {
    const int count = int(project_.Photos.size());
    if (row < 0 || row >= count) return;
    controls_.MoveUp = row != 0;
    controls_.MoveDown = row == 0 || row != count - 1;

    static const BorderList noBorders;
    media::clearError();
    std::optional<QImage> picture =
        makePhotoPreview(project_, row, controls_.BorderCheck, borders_ ? *borders_ : noBorders,
                         store_.tempFolder(), PreviewWidth, PreviewHeight);
    // A bordered photo whose file is gone leaves the previous picture.
    if (picture) {
        if (MclGetError() != MclErrorNone) drawPreviewNotice(*picture, MclGetErrorStr());
        previewBackground_ = picture->convertToFormat(QImage::Format_RGB32);
        previewPicture_ = previewBackground_;
    }
    previewLabel_ = "相片预览：第" + std::to_string(row + 1) + "张";
    redrawStyleSample();
}

int keepRowVisibleScroll(int focusedRow, int topRow, int fullyVisibleRows, int focusedRowTop) {
    if (focusedRow < topRow || focusedRow - topRow > fullyVisibleRows) return focusedRowTop - 50;
    return 0;
}

}  // namespace mtv
