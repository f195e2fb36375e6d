// The desktop windows driven through their controls, offscreen: the controls
// reach the model and show what it holds.
#include "base/gb18030.h"
#include "gui/colour_panel.h"
#include "gui/main_window.h"
#include "gui/output_folder_window.h"
#include "media/pictures.h"
#include "pictures/picture_fixtures.h"
#include "support/fake_song_player.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"

#include <QComboBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

namespace mtv::gui {
namespace {

namespace fs = std::filesystem;

// A clip source whose title clip and ending clip are the same default ClipInfo, so the main window
// is given no clips at all.
struct NoClips : TitleClipsSource {
    ClipInfo none;
    const ClipInfo& titleClip() const override { return none; }
    const ClipInfo& endingClip() const override { return none; }
};

// Each test gets a fresh home folder, queued dialog answers and a fake player. home and dialogs
// are declared before model because model is built from them, and members are constructed in
// declaration order.
struct Window : ::testing::Test {
    test::TempFolder home;
    test::ScriptedDialogs dialogs;
    test::FakeSongPlayer player;
    MainWindowModel model{AppHome(home.path()), dialogs};
    NoClips clips;
    std::unique_ptr<MainWindow> window;

    // The model is started and given its player and clip source before the window is built on it.
    // The song file holds plain text rather than audio; playback in these tests goes through the
    // fake player attached here.
    Window() {
        model.start();
        model.attachSongPlayer(player);
        model.attachTitleWindow(clips);
        test::writeBytes(home / "song.mp3", "played by the double");
        model.project().SongPath = utf8FromPath(home / "song.mp3");
        window = std::make_unique<MainWindow>(model);
        window->show();
    }

    // A missing control records a non-fatal failure and returns null, so the test goes on and a
    // caller that uses the pointer needs the control to exist.
    template <typename W>
    W* control(const char* name) {
        W* w = window->findChild<W*>(name);
        if (!w) ADD_FAILURE() << "no control " << name;
        return w;
    }
    void click(const char* name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
    // Writes a 320x240 single-colour PNG into the home folder; what savePicture returns is queued
    // as the path the file dialog hands back.
    std::string photo(const std::string& name, QColor colour) {
        return test::savePicture(home / name, test::solid(320, 240, colour), "PNG");
    }
    // Grabs what the widget has painted, so pixel checks see the screen rather than the model's
    // picture.
    QImage previewOnScreen() { return control<QWidget>("TransitionView1")->grab().toImage(); }
};

TEST_F(Window, AddingPhotosFillsTheListAndSelectsTheLast) {
    // A new project unlocks the photo list with its song.
    EXPECT_FALSE(control<QPushButton>("addPhotos")->isEnabled());
    // The flag only reaches the buttons after refresh; the check above shows the button starts
    // disabled.
    model.controls().PhotoListButtons = true;
    window->refresh();
    // One queued answer holding two paths: the next file dialog returns both photos at once.
    dialogs.files.push_back({photo("a.png", Qt::red), photo("b.png", Qt::green)});
    click("addPhotos");

    auto* list = control<QTableView>("picturelist");
    ASSERT_EQ(list->model()->rowCount(), 2);
    // Column 0 numbers the rows from 1 and column 2 holds "0" for a photo just added.
    EXPECT_EQ(list->model()->index(1, 0).data().toString(), "2");
    EXPECT_EQ(list->model()->index(1, 2).data().toString(), "0");
    EXPECT_EQ(list->currentIndex().row(), 1);
    EXPECT_EQ(control<QLabel>("photoCount")->text(), qs("已添加2张相片"));
    EXPECT_EQ(control<QLabel>("picNum")->text(), qs("相片预览：第2张"));
    EXPECT_TRUE(test::pixelNear(previewOnScreen(), 160, 60, Qt::green));
    EXPECT_FALSE(control<QPushButton>("SpeedButton12")->isEnabled());
}

TEST_F(Window, ClickingARowShowsItsPhoto) {
    model.controls().PhotoListButtons = true;
    window->refresh();
    dialogs.files.push_back({photo("a.png", Qt::red), photo("b.png", Qt::blue)});
    click("addPhotos");
    auto* list = control<QTableView>("picturelist");
    // Column 1 holds the photo's path, as the check after "moveDown" shows.
    const QRect first = list->visualRect(list->model()->index(0, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(model.controls().SelectedRow, 0);
    EXPECT_TRUE(test::pixelNear(previewOnScreen(), 160, 60, Qt::red));
    EXPECT_EQ(control<QLabel>("picNum")->text(), qs("相片预览：第1张"));
    EXPECT_FALSE(control<QPushButton>("moveUp")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("moveDown")->isEnabled());

    // The selection moves with the photo, so the preview still shows red after the row change.
    click("moveDown");
    EXPECT_EQ(list->currentIndex().row(), 1);
    EXPECT_EQ(list->model()->index(1, 1).data().toString(), qs(utf8FromPath(home / "a.png")));
    EXPECT_TRUE(test::pixelNear(previewOnScreen(), 160, 60, Qt::red));
    EXPECT_FALSE(control<QPushButton>("moveDown")->isEnabled());
}

// Preprocessing lets the window's events through while it runs, so the zero-delay single shot
// below fires inside the run and records the button's state exactly once.
TEST_F(Window, TheRowsCannotChangeWhilePhotosArePreprocessed) {
    model.controls().PhotoListButtons = true;
    dialogs.files.push_back({photo("a.png", Qt::red), photo("b.png", Qt::blue)});
    window->refresh();
    click("addPhotos");
    std::vector<bool> addEnabled;
    // Runs inside the run, when it lets the window's events through.
    QTimer::singleShot(
        0, [&] { addEnabled.push_back(control<QPushButton>("addPhotos")->isEnabled()); });
    click("SpeedButton13");
    EXPECT_EQ(addEnabled, std::vector<bool>{false});
    EXPECT_TRUE(control<QPushButton>("addPhotos")->isEnabled());
    EXPECT_EQ(model.project().PreparedPaths.size(), 2u);
    // Once the photos are prepared, the preprocessing button stays disabled.
    EXPECT_FALSE(control<QPushButton>("SpeedButton13")->isEnabled());
}

TEST_F(Window, SpinnersAndSelectorsReachTheFrameCounts) {
    control<QSpinBox>("staySpinner")->setValue(7);
    EXPECT_EQ(model.project().StaySeconds, 7);
    // Frames per slot are frames per second times the stay plus two: 25 * (7 + 2) = 225.
    EXPECT_EQ(model.project().FramesPerSlot, 25 * (7 + 2));
    control<QSpinBox>("staySpinner")->setValue(99);  // clamped by the spinner
    EXPECT_EQ(model.project().StaySeconds, 30);
    model.controls().FrameRateSelector = true;
    window->refresh();
    // Index 3 gives 20 ms per frame, 50 frames a second, with the stay still clamped at 30: 50 *
    // 32 = 1600.
    control<QComboBox>("frameRate")->setCurrentIndex(3);
    EXPECT_EQ(model.project().MsPerFrame, 20.0);
    EXPECT_EQ(model.project().FramesPerSlot, 50 * (30 + 2));
    control<QComboBox>("videoType")->setCurrentIndex(2);
    EXPECT_EQ(model.project().VideoWidth, 720);
}

TEST_F(Window, PlayingRunsTheLyricsInTheYellowBox) {
    model.project().LyricPath = utf8FromPath(home / "song.lrc");
    // Two lyric lines at 0.5 s and 2.0 s, written in GB18030 as the reader expects.
    test::writeBytes(home / "song.lrc", utf8ToGb("[00:00.50]第一行\r\n[00:02.00]第二行\r\n"));
    click("SpeedButton3");
    auto* play = control<QPushButton>("SpeedButton3");
    EXPECT_TRUE(play->isChecked());
    EXPECT_EQ(play->text(), qs("停止"));
    // At 1000 ms the line that began at 500 ms is showing; the time label rounds down to whole
    // seconds.
    player.position = 1000;
    player.stopPosition = 3000;
    QTest::qWait(50);  // the 10 ms timer ticks
    EXPECT_EQ(control<QLineEdit>("Edit3")->text(), qs("第一行"));
    EXPECT_EQ(control<QLabel>("currenttime")->text(), qs("当前时间:00:00:01"));
    click("SpeedButton4");
    EXPECT_EQ(control<QLabel>("Label3")->text(), "-100");
    // Reaching the player's stop position ends playback: the button is released, reads "播放" again,
    // and the lyric box empties.
    player.position = 3000;
    QTest::qWait(50);
    EXPECT_FALSE(play->isChecked());
    EXPECT_EQ(play->text(), qs("播放"));
    EXPECT_EQ(control<QLineEdit>("Edit3")->text(), "");
}

TEST_F(Window, TheFolderWindowFollowsTheTreeAndCancelEmptiesTheFolder) {
    // A folder set beforehand, so the test can show that "取消" does not restore it.
    model.project().OutputFolder = "/earlier/";
    click("outputFolderButton");
    OutputFolderWindow* folders = window->outputFolderWindow();
    ASSERT_NE(folders, nullptr);
    EXPECT_TRUE(folders->isVisible());
    EXPECT_EQ(folders->windowTitle(), qs("请选择输出目录"));
    // While the folder window is open, the main window's controls are disabled.
    EXPECT_FALSE(control<QPushButton>("SpeedButton1")->isEnabled());  // the main window waits

    fs::create_directories(home / "videos");
    auto* tree = folders->tree();
    const auto* fsModel = tree->model();
    QModelIndex index =
        static_cast<const QFileSystemModel*>(fsModel)->index(qs(utf8FromPath(home / "videos")));
    tree->setCurrentIndex(index);
    // Moving the tree's current index updates the main window's edit at once, before any button is
    // pressed.
    EXPECT_EQ(control<QLineEdit>("Edit4")->text(), qs(utf8FromPath(home / "videos")));

    QTest::mouseClick(folders->findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
    EXPECT_FALSE(folders->isVisible());
    // Cancel leaves the edit empty, not "/earlier/".
    EXPECT_EQ(control<QLineEdit>("Edit4")->text(), "");
    EXPECT_TRUE(control<QPushButton>("SpeedButton1")->isEnabled());

    // The title bar's close box keeps the folder last shown.
    click("outputFolderButton");
    // The tree and index from the first opening are reused, so the window must be the same object
    // on the second opening.
    tree->setCurrentIndex(index);
    folders->close();
    EXPECT_FALSE(folders->isVisible());
    EXPECT_EQ(control<QLineEdit>("Edit4")->text(), qs(utf8FromPath(home / "videos")));
    EXPECT_TRUE(control<QPushButton>("SpeedButton1")->isEnabled());
}

TEST_F(Window, ColourPanelsOpenTheColourDialog) {
    // The queued colour is what the colour dialog returns on the next click.
    dialogs.colours.push_back(rgbColour(10, 200, 30));
    QTest::mouseClick(control<ColourPanel>("Panel6"), Qt::LeftButton);
    EXPECT_EQ(model.project().Lyric.Colour, rgbColour(10, 200, 30));
    EXPECT_EQ(control<ColourPanel>("Panel6")->colour(), rgbColour(10, 200, 30));
}

TEST_F(Window, ClosingAsksWhetherToKeepTheProject) {
    // The queued "No" answers the one question asked on closing.
    dialogs.answers.push_back(MessageAnswer::No);
    window->close();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "是否保存所有记录，便于下次编辑修改？");
}

// Every text fits its control and every control stays inside the fixed
// client area: nothing is squeezed or cut off.
TEST_F(Window, TheFixedClientAreaHoldsEveryControlUncut) {
    EXPECT_EQ(window->size(), QSize(729, 636));
    const QRect client = window->rect();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Hidden widgets and separate top-level windows are not part of the client area.
        if (!w->isVisible() || w->isWindow()) continue;
        // The parts of a composite control are laid out by the control itself.
        QWidget* parent = w->parentWidget();
        // Children of scroll areas, spin boxes and combo boxes are positioned by their parent
        // control, so only the parent is checked.
        if (qobject_cast<QAbstractScrollArea*>(parent) || qobject_cast<QAbstractSpinBox*>(parent) ||
            qobject_cast<QComboBox*>(parent))
            continue;
        const QRect placed(w->mapTo(window.get(), QPoint(0, 0)), w->size());
        const std::string name = u8(w->objectName()) + " " + u8(w->property("text").toString());
        EXPECT_TRUE(client.contains(placed)) << name << " at " << placed.x() << "," << placed.y()
                                             << " " << placed.width() << "x" << placed.height();
        // Word-wrapping labels can grow in height instead, so only non-wrapping labels must be as
        // wide as their minimum hint.
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap()) {
            EXPECT_GE(w->width(), w->minimumSizeHint().width()) << name;
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // A button must fit its text's advance plus 8 pixels of margin.
            const int text = button->fontMetrics().horizontalAdvance(button->text());
            EXPECT_GE(w->width(), text + 8) << name;
        }
        // Controls whose hint is taller than 20 pixels need only be 20 pixels high.
        EXPECT_GE(w->height(), std::min(w->minimumSizeHint().height(), 20)) << name;
    }
}

}  // namespace
}  // namespace mtv::gui
