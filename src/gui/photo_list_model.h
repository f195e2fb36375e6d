#pragma once
// The photo list's four columns over the project's photo rows.
#include "project/project_state.h"

#include <QAbstractTableModel>

namespace mtv::gui {

class PhotoListModel : public QAbstractTableModel {
public:
    static constexpr int NumberWidth = 40;
    static constexpr int PathWidth = 262;

    explicit PhotoListModel(const std::vector<PhotoEntry>& photos, QObject* parent = nullptr)
        : QAbstractTableModel(parent), photos_(photos) {}

    // The rows changed in the project: the view reads them again.
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const std::vector<PhotoEntry>& photos_;
};

}  // namespace mtv::gui
