// The main window's areas, top to bottom: the tip strip, the song, the title
// strip, the photos with their preview, the output settings, the buttons and
// the progress bar. Controls carry the names of the design they come from.
#include "base/gb18030.h"
#include "gui/colour_panel.h"
#include "gui/main_window.h"
#include "gui/photo_list_model.h"
#include "gui/transition_view_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

namespace mtv::gui {
namespace {

// Sets the design's name of the control as its object name and returns the same widget, so one
// expression makes, names and stores a control, and findChild can then look it up by that name.
template <typename W>
W* named(W* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

QLabel* label(const char* text) { return new QLabel(qs(text)); }

// Auto-default is turned off, so when the button sits in a dialog, pressing Enter does not press
// it just because it has the focus.
QPushButton* button(const char* text, const char* name) {
    auto* b = named(new QPushButton(qs(text)), name);
    b->setAutoDefault(false);
    return b;
}

// The range is inclusive, width is in pixels, and the digits are right-aligned.
QSpinBox* spinner(int low, int high, int width, const char* name) {
    auto* s = named(new QSpinBox, name);
    s->setRange(low, high);
    s->setFixedWidth(width);
    s->setAlignment(Qt::AlignRight);
    return s;
}

// The items keep their given order, so an item's index is its place in the list.
QComboBox* selector(const QStringList& items, int width, const char* name) {
    auto* c = named(new QComboBox, name);
    c->addItems(items);
    c->setFixedWidth(width);
    return c;
}

// The margins (left 8, top 4, right 8, bottom 6) are set on the content layout before the box
// takes ownership of it.
QGroupBox* group(const char* title, QLayout* content) {
    auto* box = new QGroupBox(qs(title));
    content->setContentsMargins(8, 4, 8, 6);
    box->setLayout(content);
    return box;
}

// A row of controls packed to the left.
QHBoxLayout* row(std::initializer_list<QWidget*> widgets, int spacing = 4) {
    auto* r = new QHBoxLayout;
    r->setSpacing(spacing);
    for (QWidget* w : widgets) {
        if (w) r->addWidget(w);
        else r->addSpacing(10);  // nullptr: a gap between groups of controls
    }
    // The stretch at the end takes the spare width and keeps the controls packed left; example:
    // row({a, nullptr, b}) gives a, a 10-pixel gap, b, then the stretch.
    r->addStretch();
    return r;
}

}  // namespace

void MainWindow::buildTipStrip(QVBoxLayout* layout) {
    auto* tip = named(new QLabel(qs(TipText)), "tipStrip");
    // The tip is longer than one line at the window's width, so it wraps.
    tip->setWordWrap(true);
    tip->setStyleSheet(
        "QLabel { color: #8a1010; background: #fff4d6; border: 1px solid #e8cf8a;"
        " padding: 2px 6px; }");
    layout->addWidget(tip);
}

void MainWindow::buildSongArea(QVBoxLayout* layout) {
    songButton_ = button("添加音乐", "SpeedButton1");
    songEdit_ = named(new QLineEdit, "Edit1");
    // The song path cannot be typed in; the edit only shows it.
    songEdit_->setReadOnly(true);
    lyricButton_ = button("添加歌词", "SpeedButton2");
    lyricEdit_ = named(new QLineEdit, "Edit2");
    playButton_ = button("播放", "SpeedButton3");
    // Checkable, so the button's down state can show whether the song is playing.
    playButton_->setCheckable(true);
    playButton_->setFixedWidth(64);
    earlierButton_ = button("-100ms", "SpeedButton4");
    earlierButton_->setToolTip(qs("加快歌词进度"));
    laterButton_ = button("+100ms", "SpeedButton5");
    laterButton_->setToolTip(qs("减慢歌词进度"));
    // The adjustment starts at "0"; the tooltip gives its unit as milliseconds.
    adjustLabel_ = named(new QLabel("0"), "Label3");
    adjustLabel_->setAlignment(Qt::AlignCenter);
    adjustLabel_->setFixedWidth(48);
    adjustLabel_->setToolTip(qs("歌词时间调整（毫秒）"));
    // Index 0 is two lines and index 1 is one line.
    rowsSelector_ = selector({qs("2行"), qs("1行")}, 62, "ComboBox3");
    modeSelector_ = selector({qs("方式一"), qs("方式二"), qs("方式三")}, 76, "ComboBox4");
    lyricLineEdit_ = named(new QLineEdit, "Edit3");
    // This line shows the lyric as yellow on black and cannot be edited.
    lyricLineEdit_->setReadOnly(true);
    lyricLineEdit_->setStyleSheet("QLineEdit { color: yellow; background: black; }");
    totalTimeLabel_ = named(new QLabel, "totalTime");
    currentTimeLabel_ = named(new QLabel, "currenttime");

    // The grid has three rows: song, lyrics, and the current lyric line with its times; column 2
    // holds the rows of small controls.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    grid->addWidget(songButton_, 0, 0);
    grid->addWidget(songEdit_, 0, 1);
    grid->addLayout(row({playButton_, earlierButton_, adjustLabel_, laterButton_}), 0, 2);
    grid->addWidget(lyricButton_, 1, 0);
    grid->addWidget(lyricEdit_, 1, 1);
    grid->addLayout(
        row({label("同步歌词显示行数："), rowsSelector_, label("显示方式："), modeSelector_}), 1,
        2);
    // The lyric line spans columns 0 and 1.
    grid->addWidget(lyricLineEdit_, 2, 0, 1, 2);
    grid->addLayout(row({totalTimeLabel_, nullptr, currentTimeLabel_}), 2, 2);
    // Only column 1 stretches, so the two path edits take the spare width.
    grid->setColumnStretch(1, 1);
    layout->addWidget(group("主题背景音乐设置", grid));
}

void MainWindow::buildTitleStrip(QVBoxLayout* layout) {
    titleButton_ = button("设置片头片尾", "titleButton");
    titleButton_->setToolTip(qs("制作片头显示信息"));
    titleSummaryEdit_ = named(new QLineEdit, "titleSummary");
    titleSummaryEdit_->setReadOnly(true);
    // Disabled as well as read-only, so the summary takes no focus and only shows text.
    titleSummaryEdit_->setEnabled(false);
    auto* strip = new QHBoxLayout;
    // The side margins of 8 match the group boxes' content margins, so the strip lines up with
    // them.
    strip->setContentsMargins(8, 0, 8, 0);
    strip->addWidget(titleButton_);
    strip->addWidget(titleSummaryEdit_, 1);
    layout->addLayout(strip);
}

void MainWindow::buildPhotoArea(QVBoxLayout* layout) {
    // The list model keeps a reference to the project's photo vector, so after each change to it
    // reload must run before the view reads it again; the list model is a child of this window and
    // is deleted with it.
    photoListModel_ = new PhotoListModel(model_.project().Photos, this);
    photoList_ = named(new QTableView, "picturelist");
    photoList_->setModel(photoListModel_);
    photoList_->setShowGrid(true);
    // Selection is a single whole row, and cells are never edited in place.
    photoList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    photoList_->setSelectionMode(QAbstractItemView::SingleSelection);
    photoList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    photoList_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    photoList_->verticalHeader()->hide();
    photoList_->verticalHeader()->setDefaultSectionSize(20);
    photoList_->horizontalHeader()->setHighlightSections(false);
    // Only the number column has a fixed width; the other columns can be resized.
    photoList_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    photoList_->setColumnWidth(0, PhotoListModel::NumberWidth);
    photoList_->setColumnWidth(1, PhotoListModel::PathWidth);
    photoList_->setColumnWidth(2, 64);
    photoList_->setColumnWidth(3, 76);
    photoList_->setWordWrap(false);
    // Long paths lose their start, so the file name at the end stays visible.
    photoList_->setTextElideMode(Qt::ElideLeft);
    // The selection stays visible when the list loses the focus.
    QPalette palette = photoList_->palette();
    // Copying the active highlight colours into the inactive group keeps the selected row marked
    // when the focus is elsewhere.
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    photoList_->setPalette(palette);

    addButton_ = button("添加", "addPhotos");
    deleteButton_ = button("删除", "deletePhoto");
    clearButton_ = button("清除", "clearPhotos");
    upButton_ = button("上移", "moveUp");
    downButton_ = button("下移", "moveDown");
    for (QPushButton* b : {addButton_, deleteButton_, clearButton_, upButton_, downButton_})
        b->setFixedWidth(58);
    bordersButton_ = button("边框设置", "bordersButton");
    borderCheck_ = named(new QCheckBox(qs("加入边框")), "CheckBox1");
    photoCountLabel_ = named(new QLabel, "photoCount");
    adviceLabel_ = named(new QLabel, "picAdvice");
    adviceLabel_->setStyleSheet("QLabel { color: #1a5fb4; }");
    // The stay and transition ranges come from ProjectState, so the spinners cannot hold a value
    // outside them.
    staySpinner_ =
        spinner(ProjectState::MinStaySeconds, ProjectState::MaxStaySeconds, 52, "staySpinner");
    transitionSpinner_ = spinner(ProjectState::MinTransitionSeconds,
                                 ProjectState::MaxTransitionSeconds, 52, "transitionSpinner");

    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(photoList_, 1);
    left->addLayout(row({addButton_, deleteButton_, clearButton_, upButton_, downButton_}));
    left->addLayout(row({bordersButton_, nullptr, borderCheck_}));
    left->addLayout(row({photoCountLabel_, nullptr, adviceLabel_}));
    left->addLayout(row({label("相片停留:"), staySpinner_, label("秒/张"), nullptr,
                         label("转场时间:"), transitionSpinner_, label("秒")}));

    previewLabel_ = named(new QLabel, "picNum");
    preview_ = named(new TransitionViewWidget, "TransitionView1");
    // The preview is fixed to the size that MainWindowModel gives for previews.
    preview_->setFixedSize(MainWindowModel::PreviewWidth, MainWindowModel::PreviewHeight);
    preview_->view().SetBgMode(bmCentered);
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    right->addWidget(previewLabel_);
    right->addWidget(preview_);
    right->addStretch();

    auto* columns = new QHBoxLayout;
    columns->setSpacing(10);
    // Only the list column stretches; the preview column keeps the preview's width.
    columns->addLayout(left, 1);
    columns->addLayout(right);
    // Stretch factor 1 gives the photo group the window's extra height.
    layout->addWidget(group("添加数码相片", columns), 1);
}

void MainWindow::buildOutputArea(QVBoxLayout* layout) {
    folderButton_ = button("选择输出路径", "outputFolderButton");
    folderEdit_ = named(new QLineEdit, "Edit4");
    folderEdit_->setReadOnly(true);
    nameButton_ = button(" 请输入MTV名", "nameButton");
    nameEdit_ = named(new QLineEdit, "Edit5");
    nameEdit_->setFixedWidth(150);
    QStringList rates;
    // The selectors list FrameRateTexts and VideoTypeTexts in array order, so a selector's index
    // is the index in that array.
    for (const char* rate : ProjectState::FrameRateTexts) rates << rate;
    QStringList types;
    for (const char* type : ProjectState::VideoTypeTexts) types << type;
    frameRateSelector_ = selector(rates, 56, "frameRate");
    videoTypeSelector_ = selector(types, 68, "videoType");
    backgroundPanel_ = named(new ColourPanel, "backgroundPanel");
    fontSelector_ = named(new QFontComboBox, "RzFont");
    fontSelector_->setFixedWidth(136);
    // The font size range and both offset ranges come from LyricStyle.
    fontSizeSpinner_ = spinner(LyricStyle::MinFontSize, LyricStyle::MaxFontSize, 50, "RzSpinner2");
    fontSizeSpinner_->setToolTip(qs("推荐VCD设为18,SVCD为24,DVD设为28"));
    colourPanel_ = named(new ColourPanel, "Panel6");
    outlinePanel_ = named(new ColourPanel, "Panel7");
    horizontalSpinner_ = spinner(LyricStyle::MinOffset, LyricStyle::MaxOffset, 56, "RzSpinner3");
    verticalSpinner_ = spinner(LyricStyle::MinOffset, LyricStyle::MaxOffset, 56, "RzSpinner4");

    auto* rows = new QVBoxLayout;
    rows->setSpacing(4);
    auto* first = new QHBoxLayout;
    first->setSpacing(4);
    first->addWidget(folderButton_);
    // The folder edit takes the spare width of the first row, while the name edit stays 150 pixels
    // wide.
    first->addWidget(folderEdit_, 1);
    first->addSpacing(6);
    first->addWidget(nameButton_);
    first->addWidget(nameEdit_);
    rows->addLayout(first);
    // Each nullptr adds a 10-pixel gap between the label-and-control pairs.
    rows->addLayout(
        row({label("帧率:"), frameRateSelector_, label("帧/秒"), nullptr, label("视频类型:"),
             videoTypeSelector_, nullptr, label("背景颜色设置:"), backgroundPanel_, nullptr,
             label("颜色："), colourPanel_, nullptr, label("描边颜色："), outlinePanel_}));
    rows->addLayout(row({label("歌词字体样式:"), fontSelector_, nullptr, label("歌词字体大小:"),
                         fontSizeSpinner_, nullptr, label("歌词水平偏移: "), horizontalSpinner_,
                         nullptr, label("歌词重直偏移: "), verticalSpinner_}));
    layout->addWidget(group("输出设置", rows));
}

void MainWindow::buildButtonStrip(QVBoxLayout* layout) {
    preprocessButton_ = button("保存预处理", "SpeedButton13");
    generateButton_ = button("进入生成MTV", "SpeedButton12");
    helpButton_ = button("操作帮助", "helpButton");
    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(8, 0, 8, 0);
    // The stretches on both sides centre the three buttons.
    strip->addStretch();
    for (QPushButton* b : {preprocessButton_, generateButton_, helpButton_}) {
        // A minimum width of 110 keeps the three buttons the same width for their labels.
        b->setMinimumWidth(110);
        strip->addWidget(b);
    }
    strip->addStretch();
    layout->addLayout(strip);
}

void MainWindow::buildProgressStrip(QVBoxLayout* layout) {
    progressBar_ = named(new QProgressBar, "ProgressBar1");
    // The bar shows no percentage text and is kept 16 pixels high.
    progressBar_->setTextVisible(false);
    progressBar_->setFixedHeight(16);
    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(8, 0, 8, 0);
    strip->addWidget(label("保存进度:"));
    // Stretch factor 1 lets the bar fill the strip after its label.
    strip->addWidget(progressBar_, 1);
    layout->addLayout(strip);
}

}  // namespace mtv::gui
