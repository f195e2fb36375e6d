/*
 * Shows the project's photo rows as a four-column read-only table. The model holds only a
 * reference to the vector, so the owner calls reload after any change to it. Column i shows field
 * Fields[i] under Headers[i].
 */
#include "gui/photo_list_model.h"

#include "base/gb18030.h"

namespace mtv::gui {
namespace {

// Headers and Fields are parallel, four entries each; columnCount counts Headers, so both must
// grow together.
constexpr const char* Headers[] = {"序号", "相片路径及相片名", "保存状态", "已加入边框"};
constexpr std::string PhotoEntry::*Fields[] = {&PhotoEntry::Number, &PhotoEntry::SourcePath,
                                               &PhotoEntry::SaveState, &PhotoEntry::BorderIndex};

}  // namespace

void PhotoListModel::reload() {
    // An empty reset tells every view that all rows and counts may have changed, since no single
    // change is tracked.
    beginResetModel();
    endResetModel();
}

int PhotoListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a child of a row; a flat table has none.
    return parent.isValid() ? 0 : int(photos_.size());
}

int PhotoListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(std::size(Headers));
}

QVariant PhotoListModel::data(const QModelIndex& index, int role) const {
    // The row is checked against the vector as it is now, which can have changed before reload
    // ran.
    if (!index.isValid() || index.row() >= int(photos_.size())) return {};
    const PhotoEntry& photo = photos_[size_t(index.row())];
    if (role == Qt::DisplayRole) return qs(photo.*Fields[index.column()]);
    // The path column also gives the full path as a tooltip, because the view elides long paths
    // from the left.
    if (role == Qt::ToolTipRole && index.column() == 1) return qs(photo.SourcePath);
    return {};
}

QVariant PhotoListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < int(std::size(Headers)))
        return qs(Headers[section]);
    return {};
}

}  // namespace mtv::gui
