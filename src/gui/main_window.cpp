#include "gui/main_window.h"

#include "base/gb18030.h"
#include "gui/colour_panel.h"
#include "gui/output_folder_window.h"
#include "gui/photo_list_model.h"
#include "gui/transition_view_widget.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace mtv::gui {
namespace {

// Sets a widget's value without its change signal: the model already holds it.
template <typename W, typename F>
void quietly(W* widget, F&& set) {
    const QSignalBlocker block(widget);
    set(widget);
}

void showText(QLineEdit* edit, const std::string& text) {
    if (edit->text() != qs(text)) quietly(edit, [&](QLineEdit* e) { e->setText(qs(text)); });
}

}  // namespace

MainWindow::MainWindow(MainWindowModel& model, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      model_(model),
      folderModel_(model) {
    setObjectName("TForm1");
    setWindowTitle(qs(Caption));
    setFixedSize(ClientWidth, ClientHeight);
    // The areas lie on one panel, which is disabled while a secondary window
    // is open; the secondary windows themselves stay usable.
    content_ = new QWidget(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(content_);
    auto* layout = new QVBoxLayout(content_);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    buildTipStrip(layout);
    buildSongArea(layout);
    buildTitleStrip(layout);
    buildPhotoArea(layout);
    buildOutputArea(layout);
    buildButtonStrip(layout);
    buildProgressStrip(layout);
    connectControls();

    songTimer_.setInterval(SongTimerMs);
    connect(&songTimer_, &QTimer::timeout, this, &MainWindow::songTick);
    // While photos are pre-processed the window keeps answering and shows
    // the progress.
    model_.setPendingWork([this] {
        refreshControls();
        QCoreApplication::processEvents();
    });
    refresh();
}

MainWindow::~MainWindow() { model_.setPendingWork({}); }

void MainWindow::connectControls() {
    using B = QPushButton;
    const auto click = [this](QPushButton* b, void (MainWindowModel::*handler)()) {
        connect(b, &QPushButton::clicked, this,
                [this, handler] { run([&] { (model_.*handler)(); }); });
    };
    // The song.
    click(songButton_, &MainWindowModel::SpeedButton1Click);
    click(lyricButton_, &MainWindowModel::SpeedButton2Click);
    click(playButton_, &MainWindowModel::SpeedButton3Click);
    click(earlierButton_, &MainWindowModel::SpeedButton4Click);
    click(laterButton_, &MainWindowModel::SpeedButton5Click);
    connect(lyricEdit_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.setLyricPath(u8(text)); });
    connect(rowsSelector_, &QComboBox::currentIndexChanged, this,
            [this](int index) { run([&] { model_.ComboBox3Change(index); }); });
    connect(modeSelector_, &QComboBox::currentIndexChanged, this,
            [this](int index) { run([&] { model_.ComboBox4Change(index); }); });

    // The photos. After each change the list takes the focus.
    const auto listChange = [this](QPushButton* b, void (MainWindowModel::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] {
            run([&] { (model_.*handler)(); });
            photoList_->setFocus();
        });
    };
    listChange(addButton_, &MainWindowModel::addPhotos);
    listChange(deleteButton_, &MainWindowModel::deletePhoto);
    listChange(clearButton_, &MainWindowModel::clearPhotos);
    const auto move = [this](QPushButton* b, bool (MainWindowModel::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] {
            bool moved = false;
            run([&] { moved = (model_.*handler)(); });
            photoList_->setFocus();
            if (moved) keepSelectedRowVisible();
        });
    };
    move(upButton_, &MainWindowModel::moveUp);
    move(downButton_, &MainWindowModel::moveDown);
    connect(photoList_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!refreshing_ && current.isValid())
                    run([&] { model_.selectRow(current.row()); });
            });
    connect(borderCheck_, &QCheckBox::toggled, this,
            [this](bool checked) { run([&] { model_.setBorderCheck(checked); }); });
    connect(staySpinner_, &QSpinBox::valueChanged, this,
            [this](int value) { run([&] { model_.setStaySeconds(value); }); });
    connect(transitionSpinner_, &QSpinBox::valueChanged, this,
            [this](int value) { run([&] { model_.setTransitionSeconds(value); }); });

    // The output settings.
    connect(folderButton_, &B::clicked, this, &MainWindow::chooseOutputFolder);
    click(nameButton_, &MainWindowModel::enterMtvName);
    connect(nameEdit_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.setMtvName(u8(text)); });
    connect(frameRateSelector_, &QComboBox::currentIndexChanged, this,
            [this](int index) { run([&] { model_.setFrameRateIndex(index); }); });
    connect(videoTypeSelector_, &QComboBox::currentIndexChanged, this,
            [this](int index) { run([&] { model_.setVideoTypeIndex(index); }); });
    connect(backgroundPanel_, &ColourPanel::clicked, this,
            [this] { run([&] { model_.chooseBackgroundColour(); }); });
    connect(colourPanel_, &ColourPanel::clicked, this,
            [this] { run([&] { model_.chooseLyricColour(); }); });
    connect(outlinePanel_, &ColourPanel::clicked, this,
            [this] { run([&] { model_.chooseLyricOutlineColour(); }); });
    connect(fontSelector_, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
        run([&] { model_.setLyricFontName(u8(font.family())); });
    });
    connect(fontSizeSpinner_, &QSpinBox::valueChanged, this,
            [this](int value) { run([&] { model_.setLyricFontSize(value); }); });
    connect(horizontalSpinner_, &QSpinBox::valueChanged, this,
            [this](int value) { run([&] { model_.setHorizontalOffset(value); }); });
    connect(verticalSpinner_, &QSpinBox::valueChanged, this,
            [this](int value) { run([&] { model_.setVerticalOffset(value); }); });

    // The button strip. While photos are pre-processed the window answers,
    // but the list's rows must not change under the run.
    connect(preprocessButton_, &B::clicked, this, [this] {
        preprocessing_ = true;
        run([&] { model_.preprocessPhotos(); });
        preprocessing_ = false;
        refreshControls();
    });
    click(helpButton_, &MainWindowModel::openHelp);
    // Not built yet: the title, border and generation windows get their views
    // with the next windows; their models (TitleWindowModel::open,
    // BorderWindowModel::open, the generation's SpeedButton12Click) are what
    // these buttons will open. Until then a click opens nothing.
    for (QPushButton* b : {titleButton_, bordersButton_, generateButton_})
        connect(b, &B::clicked, this, [] {});
}

void MainWindow::run(const std::function<void()>& handler) {
    handler();
    refresh();
}

void MainWindow::refresh() {
    refreshControls();
    refreshPhotoList();
    refreshPreview();
    refreshSongPreview();
    refreshColourPanels();
}

void MainWindow::refreshControls() {
    const ProjectState& p = model_.project();
    const MainWindowControls& c = model_.controls();
    refreshing_ = true;
    content_->setEnabled(c.WindowEnabled);
    showText(songEdit_, p.SongPath);
    showText(lyricEdit_, p.LyricPath);
    showText(titleSummaryEdit_, p.TitleSummary);
    showText(folderEdit_, p.OutputFolder);
    showText(nameEdit_, p.MtvName);
    for (QLineEdit* edit : {songEdit_, lyricEdit_, lyricLineEdit_, folderEdit_, nameEdit_})
        edit->setEnabled(c.TextEdits);
    totalTimeLabel_->setText(qs(p.SongTimeText));
    adjustLabel_->setText(QString::number(p.LyricAdjustMs));
    photoCountLabel_->setText(qs(p.PhotoCountText));
    adviceLabel_->setText(qs(p.AdviceText));

    const bool listButtons = c.PhotoListButtons && !preprocessing_;
    for (QPushButton* b : {addButton_, deleteButton_, clearButton_}) b->setEnabled(listButtons);
    upButton_->setEnabled(listButtons && c.MoveUp);
    downButton_->setEnabled(listButtons && c.MoveDown);
    frameRateSelector_->setEnabled(c.FrameRateSelector);
    staySpinner_->setEnabled(c.StaySpinner);
    preprocessButton_->setEnabled(c.Preprocess);
    generateButton_->setEnabled(c.Generate);
    rowsSelector_->setEnabled(c.LyricRowsSelector);
    modeSelector_->setEnabled(c.DisplayModeSelector);
    horizontalSpinner_->setEnabled(c.HorizontalOffsetSpinner);
    quietly(borderCheck_, [&](QCheckBox* b) { b->setChecked(c.BorderCheck); });
    // Checked, the caption turns red.
    borderCheck_->setStyleSheet(c.BorderCheck ? "QCheckBox { color: red; }" : "");
    // A range of 0 .. 0 would show Qt's busy indicator; the bar stays empty.
    progressBar_->setRange(0, std::max(c.ProgressMax, 1));
    progressBar_->setValue(c.ProgressPosition);

    const auto setValue = [](QSpinBox* s, int v) {
        quietly(s, [&](QSpinBox* w) { w->setValue(v); });
    };
    setValue(staySpinner_, p.StaySeconds);
    setValue(transitionSpinner_, p.TransitionSeconds);
    setValue(fontSizeSpinner_, p.Lyric.FontSize);
    setValue(horizontalSpinner_, p.Lyric.HorizontalOffset);
    setValue(verticalSpinner_, p.Lyric.VerticalOffset);
    const auto setIndex = [](QComboBox* s, int i) {
        quietly(s, [&](QComboBox* w) { w->setCurrentIndex(i); });
    };
    setIndex(frameRateSelector_, p.FrameRateIndex);
    setIndex(videoTypeSelector_, p.VideoTypeIndex);
    setIndex(rowsSelector_, p.Lyric.RowsIndex);
    setIndex(modeSelector_, p.Lyric.DisplayModeIndex);
    // The stored face name is shown as it is, installed or substituted.
    if (fontSelector_->currentText() != qs(p.Lyric.FontName))
        quietly(fontSelector_, [&](QFontComboBox* f) { f->setEditText(qs(p.Lyric.FontName)); });
    refreshing_ = false;
}

void MainWindow::refreshPhotoList() {
    refreshing_ = true;
    if (shownPhotos_ != model_.project().Photos) {
        shownPhotos_ = model_.project().Photos;
        photoListModel_->reload();
    }
    const int row = model_.controls().SelectedRow;
    if (row >= 0 && row < photoListModel_->rowCount()) {
        photoList_->selectionModel()->setCurrentIndex(
            photoListModel_->index(row, 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        photoList_->selectionModel()->clear();
    }
    refreshing_ = false;
}

void MainWindow::refreshPreview() {
    preview_->view().SetColor(model_.project().BackgroundColour);
    preview_->view().SetBgPicture(model_.previewPicture());
    preview_->update();
    previewLabel_->setText(qs(model_.previewLabel()));
}

void MainWindow::refreshSongPreview() {
    const SongPreviewControls& s = model_.songPreview();
    quietly(playButton_, [&](QPushButton* b) { b->setChecked(s.PlayDown); });
    playButton_->setText(qs(s.PlayCaption));
    playButton_->setEnabled(s.PlayEnabled);
    currentTimeLabel_->setText(qs(s.CurrentTimeText));
    showText(lyricLineEdit_, s.LyricLineText);
    adjustLabel_->setText(QString::number(model_.project().LyricAdjustMs));
    if (s.PlayDown && !songTimer_.isActive()) songTimer_.start();
    if (!s.PlayDown) songTimer_.stop();
}

void MainWindow::refreshColourPanels() {
    const ProjectState& p = model_.project();
    backgroundPanel_->setColour(resolveColour(p.BackgroundColour));
    colourPanel_->setColour(resolveColour(p.Lyric.Colour));
    outlinePanel_->setColour(resolveColour(p.Lyric.OutlineColour));
}

void MainWindow::songTick() {
    model_.tickSongPreview();
    refreshSongPreview();
    refreshPreview();
    // The end of the song puts the photo and its sample back.
    if (!model_.songPreviewPlaying()) refresh();
}

void MainWindow::keepSelectedRowVisible() {
    const int focused = model_.controls().SelectedRow;
    photoList_->setFocus();
    const int rowHeight = photoList_->verticalHeader()->defaultSectionSize();
    const int top = photoList_->rowAt(0);
    const int fullyVisible = photoList_->viewport()->height() / rowHeight;
    const int scroll = keepRowVisibleScroll(focused, top < 0 ? 0 : top, fullyVisible,
                                            photoList_->rowViewportPosition(focused));
    if (scroll != 0)
        photoList_->verticalScrollBar()->setValue(photoList_->verticalScrollBar()->value() +
                                                  scroll);
}

void MainWindow::chooseOutputFolder() {
    if (!folderWindow_) {
        folderWindow_ = std::make_unique<OutputFolderWindow>(folderModel_, this);
        connect(folderWindow_.get(), &OutputFolderWindow::changed, this, &MainWindow::refresh);
    }
    folderWindow_->open();
    refresh();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    songTimer_.stop();
    model_.close();
    event->accept();
}

// Whenever the window is activated or repainted the colour panels show the
// colours in effect.
void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) refreshColourPanels();
    QWidget::changeEvent(event);
}

}  // namespace mtv::gui
