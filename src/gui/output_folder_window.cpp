/*
 * A modeless, always-on-top folder picker over a QFileSystemModel that shows only folders and
 * drives. Every folder the user selects goes straight into OutputFolderWindowModel through
 * folderSelected. "确定" calls confirm and "取消" calls cancel; the close box and Esc go to the
 * model's closeBox through reject. After each step the window emits changed so the main window can
 * show the model's state again. open must run before the window is shown, since it opens the model
 * and selects the start folder.
 */
#include "gui/output_folder_window.h"

#include "base/gb18030.h"

#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>
#include <QVBoxLayout>

namespace mtv::gui {

OutputFolderWindow::OutputFolderWindow(OutputFolderWindowModel& model, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      model_(model),
      folders_(new QFileSystemModel(this)),
      tree_(new QTreeView) {
    // The object name is the design's name for this form.
    setObjectName("TForm2");
    setWindowTitle(qs(OutputFolderWindowModel::Caption));
    setFixedSize(OutputFolderWindowModel::ClientWidth, OutputFolderWindowModel::ClientHeight);
    setModal(false);

    // Only folders and drives are listed; files and the "." and ".." entries are left out.
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    folders_->setRootPath(QDir::rootPath());
    tree_->setObjectName("folderTree");
    tree_->setModel(folders_);
    // Column 0 is the folder name; the size, type and date columns are hidden.
    for (int column = 1; column < folders_->columnCount(); ++column) tree_->hideColumn(column);
    tree_->header()->hide();
    tree_->setAnimated(false);

    auto* ok = new QPushButton(qs("确定"));
    auto* cancel = new QPushButton(qs("取消"));
    ok->setObjectName("okButton");
    cancel->setObjectName("cancelButton");
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(tree_, 1);
    layout->addLayout(buttons);

    // Arrow keys move the current index, and clicks also reach folderSelected; clicking the folder
    // that is already current changes no current index.
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &OutputFolderWindow::folderSelected);
    connect(tree_, &QTreeView::clicked, this, &OutputFolderWindow::folderSelected);
    // The window hides only when the model closed it on confirming; otherwise it stays open.
    connect(ok, &QPushButton::clicked, this, [this] {
        model_.confirm();
        if (!model_.visible()) hide();
        emit changed();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        model_.cancel();
        hide();
        emit changed();
    });
}

void OutputFolderWindow::open() {
    model_.open();
    // A start folder that the tree does not hold gives an invalid index, and folderSelected then
    // ignores it.
    const QModelIndex start = folders_->index(qs(OutputFolderWindowModel::startFolder()));
    tree_->setCurrentIndex(start);
    tree_->scrollTo(start);
    tree_->expand(start);
    // This is called directly because setCurrentIndex emits no currentChanged when the start
    // folder is already current, and the model must still get it.
    folderSelected(start);
    // screen() may be null; the window then keeps its place.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}

void OutputFolderWindow::folderSelected(const QModelIndex& index) {
    if (!index.isValid()) return;
    model_.selectFolder(u8(folders_->filePath(index)));
    emit changed();
}

// The title bar's close box (QDialog closes through here) and Esc.
void OutputFolderWindow::reject() {
    // The model gets closeBox only while it still has the window open, but the window hides either
    // way.
    if (model_.visible()) model_.closeBox();
    hide();
    emit changed();
}

}  // namespace mtv::gui
