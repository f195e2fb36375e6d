/*
 * Builds the fixed-size main window as a thin view over MainWindowModel. Each control's signal
 * runs a model handler through run(), which then calls refresh() to copy the model's project state
 * and control flags back onto every widget. Values go back with signals blocked (quietly) and with
 * refreshing_ set, so a refresh is never taken as a user's change. Secondary windows are built
 * from the models passed in, and each one's changed signal refreshes this window. During long
 * model work the model calls letEventsRun, which refreshes the window and processes events at most
 * once per EventTurnMs.
 */
#include "gui/main_window.h"

#include "base/gb18030.h"
#include "gui/border_window.h"
#include "gui/colour_panel.h"
#include "gui/controls.h"
#include "gui/generation_window.h"
#include "gui/output_folder_window.h"
#include "gui/photo_list_model.h"
#include "gui/title_window.h"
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

// CustomizeWindowHint shows only the hints listed: a title, a minimise button and a close button,
// with no maximise button.
MainWindow::MainWindow(MainWindowModel& model, SecondaryModels secondary, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      model_(model),
      folderModel_(model) {
    setObjectName("TForm1");
    setWindowTitle(qs(Caption));
    setFixedSize(ClientWidth, ClientHeight);
    // With nullptr the window is centred on its screen's available area.
    centreOn(this, nullptr);
    // The areas lie on one panel, which is disabled while a secondary window
    // is open; the secondary windows themselves stay usable.
    content_ = named(new QWidget(this), "mainPanel");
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
    // This must come before connectControls, which connects the title, border and generate buttons
    // to the windows created here.
    createSecondaryWindows(secondary);
    connectControls();

    songTimer_.setInterval(SongTimerMs);
    connect(&songTimer_, &QTimer::timeout, this, &MainWindow::songTick);
    // The model calls this during long runs; the destructor clears it so the model never calls
    // into a destroyed window.
    model_.setPendingWork([this] { letEventsRun(); });
    // Fills every control from the model before the window first shows.
    refresh();
}

MainWindow::~MainWindow() { model_.setPendingWork({}); }

void MainWindow::connectControls() {
    using B = QPushButton;
    using M = MainWindowModel;
    // A control's event runs a model handler; a number it carries is passed on.
    const auto onEvent = [this](auto* control, auto signal, void (M::*handler)()) {
        // Each handler goes through run(), so the whole window is refreshed after it.
        connect(control, signal, this, [this, handler] { run([&] { (model_.*handler)(); }); });
    };
    const auto onNumber = [this](auto* control, auto signal, void (M::*handler)(int)) {
        connect(control, signal, this,
                [this, handler](int value) { run([&] { (model_.*handler)(value); }); });
    };
    // textEdited fires only for typing, never for the setText in showText, and the handler
    // bypasses run(), so no refresh follows each keystroke.
    const auto onText = [this](QLineEdit* edit, void (M::*handler)(const std::string&)) {
        connect(edit, &QLineEdit::textEdited, this,
                [this, handler](const QString& text) { (model_.*handler)(u8(text)); });
    };

    // The song.
    onEvent(songButton_, &B::clicked, &M::SpeedButton1Click);
    onEvent(lyricButton_, &B::clicked, &M::SpeedButton2Click);
    onEvent(playButton_, &B::clicked, &M::SpeedButton3Click);
    onEvent(earlierButton_, &B::clicked, &M::SpeedButton4Click);
    onEvent(laterButton_, &B::clicked, &M::SpeedButton5Click);
    onText(lyricEdit_, &M::setLyricPath);
    // The new index is passed on; refreshControls sets indices quietly, so only user choices reach
    // the model.
    onNumber(rowsSelector_, &QComboBox::currentIndexChanged, &M::ComboBox3Change);
    onNumber(modeSelector_, &QComboBox::currentIndexChanged, &M::ComboBox4Change);

    // The photos. After each change the list takes the focus.
    const auto listChange = [this](QPushButton* b, auto handler) {
        connect(b, &QPushButton::clicked, this, [this, handler] {
            bool moved = false;
            run([&] {
                // A handler returning bool reports whether a row moved, and only then is the list
                // scrolled; for the others moved stays false.
                if constexpr (std::is_same_v<decltype(handler), bool (M::*)()>)
                    moved = (model_.*handler)();
                else (model_.*handler)();
            });
            // Gives the list the focus back from the clicked button.
            photoList_->setFocus();
            if (moved) keepSelectedRowVisible();
        });
    };
    listChange(addButton_, &M::addPhotos);
    listChange(deleteButton_, &M::deletePhoto);
    listChange(clearButton_, &M::clearPhotos);
    listChange(upButton_, &M::moveUp);
    listChange(downButton_, &M::moveDown);
    connect(photoList_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // refreshPhotoList sets the current row itself with refreshing_ on, so that change
                // never comes back as a selectRow; an invalid index, as after the selection is
                // cleared, is ignored as well.
                if (!refreshing_ && current.isValid())
                    run([&] { model_.selectRow(current.row()); });
            });
    connect(borderCheck_, &QCheckBox::toggled, this,
            [this](bool checked) { run([&] { model_.setBorderCheck(checked); }); });
    // setSpinnerValue blocks valueChanged during refresh, so only the user's changes call these
    // setters.
    onNumber(staySpinner_, &QSpinBox::valueChanged, &M::setStaySeconds);
    onNumber(transitionSpinner_, &QSpinBox::valueChanged, &M::setTransitionSeconds);

    // The output settings.
    connect(folderButton_, &B::clicked, this, &MainWindow::chooseOutputFolder);
    onEvent(nameButton_, &B::clicked, &M::enterMtvName);
    onText(nameEdit_, &M::setMtvName);
    onNumber(frameRateSelector_, &QComboBox::currentIndexChanged, &M::setFrameRateIndex);
    onNumber(videoTypeSelector_, &QComboBox::currentIndexChanged, &M::setVideoTypeIndex);
    onEvent(backgroundPanel_, &ColourPanel::clicked, &M::chooseBackgroundColour);
    onEvent(colourPanel_, &ColourPanel::clicked, &M::chooseLyricColour);
    onEvent(outlinePanel_, &ColourPanel::clicked, &M::chooseLyricOutlineColour);
    connect(fontSelector_, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
        // The model receives the font's family name as UTF-8.
        run([&] { model_.setLyricFontName(u8(font.family())); });
    });
    onNumber(fontSizeSpinner_, &QSpinBox::valueChanged, &M::setLyricFontSize);
    onNumber(horizontalSpinner_, &QSpinBox::valueChanged, &M::setHorizontalOffset);
    onNumber(verticalSpinner_, &QSpinBox::valueChanged, &M::setVerticalOffset);

    // The button strip. While photos are pre-processed the window answers,
    // but the list's rows must not change under the run.
    connect(preprocessButton_, &B::clicked, this, [this] {
        // preprocessing_ stays true across the whole run, so each refreshControls from
        // letEventsRun keeps the list buttons disabled.
        preprocessing_ = true;
        run([&] { model_.preprocessPhotos(); });
        preprocessing_ = false;
        // With the flag cleared, this refresh enables the list buttons again as the model allows.
        refreshControls();
    });
    onEvent(helpButton_, &B::clicked, &M::openHelp);

    // The secondary windows.
    if (titleWindow_) connect(titleButton_, &B::clicked, titleWindow_.get(), &TitleWindow::open);
    if (borderWindow_)
        connect(bordersButton_, &B::clicked, borderWindow_.get(), &BorderWindow::open);
    if (generationWindow_)
        connect(generateButton_, &B::clicked, this, &MainWindow::openGenerationWindow);
}

void MainWindow::createSecondaryWindows(SecondaryModels secondary) {
    if (secondary.title) {
        titleWindow_ = std::make_unique<TitleWindow>(*secondary.title, this);
        connect(titleWindow_.get(), &TitleWindow::changed, this, &MainWindow::refresh);
    }
    if (secondary.borders) {
        borderWindow_ = std::make_unique<BorderWindow>(*secondary.borders, this);
        connect(borderWindow_.get(), &BorderWindow::changed, this, &MainWindow::refresh);
    }
    if (secondary.generation) {
        generationModel_ = secondary.generation;
        generationWindow_ = std::make_unique<GenerationWindow>(*secondary.generation, this);
        connect(generationWindow_.get(), &GenerationWindow::changed, this, &MainWindow::refresh);
    }
}

void MainWindow::openGenerationWindow() {
    // The model's handler receives the generation model and opens it; run() refreshes the main
    // window before the generation window shows.
    run([this] { model_.SpeedButton12Click(*generationModel_); });
    generationWindow_->open();
}

void MainWindow::letEventsRun() {
    // A video lets events through after nearly every frame; a turn of the
    // windows (mostly painting) costs a few milliseconds, so they take one ten
    // times a second: painted, "取消生成" answering, the video barely slower.
    if (eventTurn_.isValid() && eventTurn_.elapsed() < EventTurnMs) return;
    eventTurn_.start();
    refreshControls();
    // The song preview may have been stopped under the run.
    refreshSongPreview();
    if (generationWindow_ && generationWindow_->isVisible()) generationWindow_->refresh();
    // The controls are brought up to date before events run, so the paint that follows shows the
    // current state.
    QCoreApplication::processEvents();
}

QWidget* MainWindow::openSecondaryWindow() const {
    // Returns the first visible window, looking at the folder, title, border and generation
    // windows in that order.
    for (QWidget* w : std::initializer_list<QWidget*>{folderWindow_.get(), titleWindow_.get(),
                                                      borderWindow_.get(), generationWindow_.get()})
        if (w && w->isVisible()) return w;
    return nullptr;
}

void MainWindow::run(const std::function<void()>& handler) {
    // An exception from the handler leaves before the refresh.
    handler();
    refresh();
}

void MainWindow::refresh() {
    refreshControls();
    refreshPhotoList();
    refreshPreview();
    refreshSongPreview();
    refreshColourPanels();
    // A handler is over: the next long run shows its start at once.
    eventTurn_.invalidate();
}

void MainWindow::refreshControls() {
    const ProjectState& p = model_.project();
    const MainWindowControls& c = model_.controls();
    // refreshing_ tells the photo-list signal handler to ignore changes made here.
    refreshing_ = true;
    // When the model turns WindowEnabled off, every control on the content panel goes disabled at
    // once, while secondary windows keep working.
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

    // The list buttons stay off while photos are pre-processed, whatever the model allows.
    const bool listButtons = c.PhotoListButtons && !preprocessing_;
    for (QPushButton* b : {addButton_, deleteButton_, clearButton_}) b->setEnabled(listButtons);
    // Moving a row also needs the model's MoveUp or MoveDown, e.g. off for the first row going up.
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
    // (Setting a style sheet polishes the control again: only on a change.)
    if (const QString sheet = c.BorderCheck ? "QCheckBox { color: red; }" : "";
        borderCheck_->styleSheet() != sheet)
        borderCheck_->setStyleSheet(sheet);
    // A range of 0 .. 0 would show Qt's busy indicator; the bar stays empty.
    progressBar_->setRange(0, std::max(c.ProgressMax, 1));
    progressBar_->setValue(c.ProgressPosition);

    // Values are set with valueChanged blocked, so writing them back never calls the model's
    // setters.
    setSpinnerValue(staySpinner_, p.StaySeconds);
    setSpinnerValue(transitionSpinner_, p.TransitionSeconds);
    setSpinnerValue(fontSizeSpinner_, p.Lyric.FontSize);
    setSpinnerValue(horizontalSpinner_, p.Lyric.HorizontalOffset);
    setSpinnerValue(verticalSpinner_, p.Lyric.VerticalOffset);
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
    // Compares the stored copy with the model's list; the table model reloads only when the photos
    // have changed.
    if (shownPhotos_ != model_.project().Photos) {
        shownPhotos_ = model_.project().Photos;
        photoListModel_->reload();
    }
    const int row = model_.controls().SelectedRow;
    // A row out of range, such as -1 or row 5 in a three-row list, clears the selection instead.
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
    // The preview is given the background colour and picture, then repainted by update().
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
    // The timer runs only while the play button is down, so songTick stops once the model reports
    // playback up.
    if (s.PlayDown && !songTimer_.isActive()) songTimer_.start();
    if (!s.PlayDown) songTimer_.stop();
}

void MainWindow::refreshColourPanels() {
    const ProjectState& p = model_.project();
    // Panels show resolveColour's result for each stored colour, not the stored value itself.
    backgroundPanel_->setColour(resolveColour(p.BackgroundColour));
    colourPanel_->setColour(resolveColour(p.Lyric.Colour));
    outlinePanel_->setColour(resolveColour(p.Lyric.OutlineColour));
}

void MainWindow::songTick() {
    // Advances the model's playback, then repaints only the song controls and the preview on each
    // tick.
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
    // rowAt gives -1 when no row is at the top, e.g. an empty list, and that is treated as row 0.
    const int top = photoList_->rowAt(0);
    // Counts the rows that fit whole: a 200-pixel viewport with 20-pixel rows gives 10.
    const int fullyVisible = photoList_->viewport()->height() / rowHeight;
    const int scroll = keepRowVisibleScroll(focused, top < 0 ? 0 : top, fullyVisible,
                                            photoList_->rowViewportPosition(focused));
    // keepRowVisibleScroll's result is added to the scroll bar's value; 0 leaves it unchanged.
    if (scroll != 0)
        photoList_->verticalScrollBar()->setValue(photoList_->verticalScrollBar()->value() +
                                                  scroll);
}

void MainWindow::chooseOutputFolder() {
    // The folder window is created on the first use, then kept and reused.
    if (!folderWindow_) {
        folderWindow_ = std::make_unique<OutputFolderWindow>(folderModel_, this);
        connect(folderWindow_.get(), &OutputFolderWindow::changed, this, &MainWindow::refresh);
    }
    folderWindow_->open();
    // Brings the main window up to date once the folder window has been opened.
    refresh();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // While a secondary window is open the main window is disabled, and so
    // is its close box: the open window comes to the front instead.
    if (QWidget* open = openSecondaryWindow()) {
        // Ignoring the event keeps the main window open.
        event->ignore();
        open->raise();
        open->activateWindow();
        return;
    }
    // The timer stops before the model closes, so no tick reaches a closed model.
    songTimer_.stop();
    model_.close();
    event->accept();
}

// Whenever the window is activated or repainted the colour panels show the
// colours in effect.
void MainWindow::changeEvent(QEvent* event) {
    // Activation covers a return from a dialog, so the panels show the colours then in effect.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) refreshColourPanels();
    QWidget::changeEvent(event);
}

}  // namespace mtv::gui
