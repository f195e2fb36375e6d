/*
 * Builds the border window's widgets and layout and routes every control to BorderWindowModel: the
 * list selection and each button call one model method through run, and refresh copies the model's
 * border names, selection, status text, step-button states and preview picture back into the
 * widgets. The view holds no state of its own beyond its widget pointers; open shows the window
 * only when the model agrees to open.
 */
#include "gui/border_window.h"

#include "gui/controls.h"
#include "gui/transition_view_widget.h"

#include <QGridLayout>
#include <QListWidget>
#include <QVBoxLayout>

namespace mtv::gui {

BorderWindow::BorderWindow(BorderWindowModel& model, QWidget* mainWindow)
    : SecondaryWindow(mainWindow, {"TForm7", "设置边框", ClientWidth, ClientHeight, true}),
      model_(model) {
    names_ = named(new QListWidget, "ListBox1");
    preview_ = named(new TransitionViewWidget, "TransitionView1");
    // The preview takes the model's fixed preview size, with black behind the picture.
    preview_->setFixedSize(BorderWindowModel::PreviewWidth, BorderWindowModel::PreviewHeight);
    preview_->view().SetColor(rgbColour(0, 0, 0));
    status_ = named(new QLabel, "statusLine");
    toolButton_ = button("添加自己的边框", "toolButton");
    saveButton_ = button("保存", "saveButton", "应用到当前图片");
    applyAllButton_ = button("应用到所有无边框图片", "applyAllButton", "所有图片将用这一个边框");
    previousButton_ = button("上一幅图片", "previousButton");
    nextButton_ = button("下一幅图片", "nextButton");
    backButton_ = button("返回", "backButton");
    // The narrow window holds the buttons in two rows only when each is as
    // wide as its caption needs.
    for (QPushButton* b :
         {toolButton_, saveButton_, applyAllButton_, previousButton_, nextButton_, backButton_})
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 20);

    auto* list = new QVBoxLayout;
    list->setSpacing(2);
    list->addWidget(label("选择边框"));
    list->addWidget(names_, 1);
    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    top->addLayout(list, 1);
    top->addWidget(preview_, 0, Qt::AlignTop);

    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(status_, 1);
    statusRow->addWidget(toolButton_);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    buttons->addWidget(saveButton_);
    buttons->addWidget(applyAllButton_);
    buttons->addStretch();
    buttons->addWidget(previousButton_);
    buttons->addWidget(nextButton_);
    buttons->addStretch();
    buttons->addWidget(backButton_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addLayout(top);
    layout->addLayout(statusRow);
    layout->addLayout(buttons);
    connectControls();
}

void BorderWindow::connectControls() {
    using M = BorderWindowModel;
    // Binds a button to one model member function; the handler pointer is captured by value, so
    // each connection keeps its own.
    const auto onClick = [this](QPushButton* b, void (M::*handler)()) {
        connect(b, &QPushButton::clicked, this,
                [this, handler] { run([&] { (model_.*handler)(); }); });
    };
    // The list's row changes are done inside quietly in refresh, while a user's pick reaches the
    // model here.
    connect(names_, &QListWidget::currentRowChanged, this,
            [this](int position) { run([&] { model_.selectBorder(position); }); });
    onClick(saveButton_, &M::save);
    onClick(applyAllButton_, &M::applyToAllWithoutBorder);
    onClick(previousButton_, &M::previousPhoto);
    onClick(nextButton_, &M::nextPhoto);
    onClick(backButton_, &M::back);
    onClick(toolButton_, &M::addOwnBorder);
}

void BorderWindow::open() {
    if (model_.open()) showCentred();
}

void BorderWindow::refresh() {
    const BorderList& borders = model_.borders();
    QStringList names;
    for (const std::string& name : borders.Names) names << qs(name);
    QStringList shown;
    for (int i = 0; i < names_->count(); ++i) shown << names_->item(i)->text();
    quietly(names_, [&](QListWidget* list) {
        // The items are rebuilt only when the names differ, so an unchanged list keeps its items;
        // the current row is set from the model every time.
        if (shown != names) {
            list->clear();
            list->addItems(names);
        }
        list->setCurrentRow(model_.selectedBorder());
    });
    status_->setText(qs(model_.statusText()));
    previousButton_->setEnabled(model_.previousEnabled());
    nextButton_->setEnabled(model_.nextEnabled());
    // The model's preview picture becomes the view's background, and update schedules the repaint.
    preview_->view().SetBgPicture(model_.preview());
    preview_->update();
}

}  // namespace mtv::gui
