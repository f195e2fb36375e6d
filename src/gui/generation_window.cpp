#include "gui/generation_window.h"

#include "gui/controls.h"
#include "gui/picture_view.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mtv::gui {
namespace {

// Fills a list with texts, each its own tip, leaving it alone when it holds
// them already (a run refreshes the window many times a second).
void showItems(QListWidget* list, const std::vector<std::string>& items) {
    bool same = list->count() == int(items.size());
    for (int i = 0; same && i < list->count(); ++i)
        same = list->item(i)->text() == qs(items[size_t(i)]);
    if (same) return;
    quietly(list, [&](QListWidget* l) {
        l->clear();
        for (const std::string& item : items) {
            l->addItem(qs(item));
            l->item(l->count() - 1)->setToolTip(qs(item));
        }
    });
}

}  // namespace

GenerationWindow::GenerationWindow(GenerationWindowModel& model, QWidget* mainWindow)
    : SecondaryWindow(mainWindow,
                      {"TForm3", GenerationWindowModel::Caption, ClientWidth, ClientHeight, false}),
      model_(model) {
    progressInfo_ = named(new QLabel, "progressinfo");
    remaining_ = named(new QLabel, "lefttime");
    progressBar_ = named(new QProgressBar, "ProgressBar1");
    progressBar_->setTextVisible(false);
    progressBar_->setFixedHeight(16);
    // The library's error texts can be long: two lines, the whole in the tip.
    status_ = named(new QLabel, "StaticText4");
    status_->setWordWrap(true);
    status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    status_->setFixedHeight(2 * status_->fontMetrics().lineSpacing() + 2);
    startButton_ = button(GenerationWindowModel::StartCaption, "SpeedButton1");
    cancelButton_ = button(GenerationWindowModel::CancelCaption, "SpeedButton2");
    backButton_ = button(GenerationWindowModel::BackCaption, "SpeedButton3");
    for (QPushButton* b : {startButton_, cancelButton_, backButton_}) b->setMinimumWidth(100);
    picture_ = named(new PictureView(GenerationWindowModel::PictureWidth,
                                     GenerationWindowModel::PictureHeight, true),
                     "Image1");
    // The names share the width with the picture: too long a name is cut
    // short with "…", the whole of it in its tip.
    borderNames_ = named(new QListWidget, "ListBox2");
    borderNames_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    borderNames_->setTextElideMode(Qt::ElideRight);
    borderNames_->setUniformItemSizes(true);
    borderPaths_ = named(new QListWidget(this), "ListBox1");
    photoBorders_ = named(new QListWidget(this), "ListBox3");
    borderPaths_->hide();
    photoBorders_->hide();

    auto* counts = new QHBoxLayout;
    counts->addWidget(progressInfo_, 1);
    counts->addWidget(remaining_);
    // "取消生成" and "返回主界面" share one place: only one of them shows.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(startButton_);
    buttons->addStretch();
    buttons->addWidget(cancelButton_);
    buttons->addWidget(backButton_);
    auto* pictures = new QHBoxLayout;
    pictures->setSpacing(4);
    pictures->addWidget(borderNames_, 1);
    pictures->addWidget(picture_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addLayout(counts);
    layout->addWidget(progressBar_);
    layout->addWidget(status_);
    layout->addLayout(buttons);
    layout->addWidget(buildBorderModes());
    layout->addLayout(pictures);
    layout->addStretch();
    connectControls();
}

QWidget* GenerationWindow::buildBorderModes() {
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    auto* group = new QButtonGroup(this);
    for (size_t i = 0; i < borderModes_.size(); ++i) {
        borderModes_[i] = new QRadioButton(qs(GenerationWindowModel::BorderModeTexts[i]));
        borderModes_[i]->setObjectName(QString("borderMode%1").arg(i));
        group->addButton(borderModes_[i], int(i));
        row->addWidget(borderModes_[i]);
    }
    auto* box = gui::group(GenerationWindowModel::BorderModeCaption, row);
    box->setObjectName("RadioGroup1");
    row->setContentsMargins(6, 2, 6, 4);
    connect(group, &QButtonGroup::idClicked, this,
            [this](int mode) { run([&] { model_.setBorderMode(BorderMode(mode)); }); });
    return box;
}

void GenerationWindow::connectControls() {
    using M = GenerationWindowModel;
    const auto onClick = [this](QPushButton* b, void (M::*handler)()) {
        connect(b, &QPushButton::clicked, this,
                [this, handler] { run([&] { (model_.*handler)(); }); });
    };
    onClick(startButton_, &M::SpeedButton1Click);
    onClick(cancelButton_, &M::SpeedButton2Click);
    onClick(backButton_, &M::SpeedButton3Click);
    connect(borderNames_, &QListWidget::currentRowChanged, this,
            [this](int position) { run([&] { model_.selectBorder(position); }); });
}

// Esc closes the window as the close box does, but never ends a video by
// a slip of the finger.
void GenerationWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && model_.running()) return event->accept();
    SecondaryWindow::keyPressEvent(event);
}

void GenerationWindow::refresh() {
    progressInfo_->setText(qs(model_.progressInfo()));
    remaining_->setText(qs(model_.remainingTime()));
    if (const QString status = qs(model_.statusLine()); status_->text() != status) {
        status_->setText(status);
        status_->setToolTip(status);
    }
    progressBar_->setRange(0, std::max(model_.progressMax(), 1));
    // A progress bar repaints at once on every new value; here it is painted
    // with the rest of the window in its next turn.
    progressBar_->setUpdatesEnabled(false);
    progressBar_->setValue(model_.progressPosition());
    progressBar_->setUpdatesEnabled(true);
    startButton_->setEnabled(model_.startEnabled());
    cancelButton_->setVisible(model_.cancelVisible());
    backButton_->setVisible(model_.backVisible());
    const int mode = int(model_.borderMode());
    for (size_t i = 0; i < borderModes_.size(); ++i)
        quietly(borderModes_[i], [&](QRadioButton* b) { b->setChecked(int(i) == mode); });
    showItems(borderNames_, model_.borders().Names);
    showItems(borderPaths_, model_.borders().Paths);
    showItems(photoBorders_, model_.photoBorders());
    quietly(borderNames_, [&](QListWidget* l) { l->setCurrentRow(model_.selectedBorder()); });
    picture_->setPicture(model_.picture());
}

}  // namespace mtv::gui
