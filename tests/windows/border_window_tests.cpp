// The border window: opening, the status line and buttons, assignment,
// navigation, leaving, and the preview of a border on a photo.
#include "base/gb18030.h"
#include "base/text_lines.h"
#include "pictures/photo_preview.h"
#include "pictures/picture_fixtures.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "windows/border_window_model.h"

#include <gtest/gtest.h>

namespace mtv {
namespace {

namespace fs = std::filesystem;
using test::pixelNear;

// Each test gets a fresh temporary home, dialogs that record what they show, and a main window
// model rooted at that home; home and dialogs are declared before main, so they already exist when
// main is constructed from them.
struct BorderWindow : ::testing::Test {
    test::TempFolder home;
    test::ScriptedDialogs dialogs;
    MainWindowModel main{AppHome(home.path()), dialogs};
    // Every program and argument list the border window asks its launcher to start, in call order.
    std::vector<std::pair<std::string, std::vector<std::string>>> started;

    // Three borders, each a frame of its own colour around a white window.
    void writeBorders(const std::vector<QColor>& colours) {
        // The list file names the pictures in colour order, so border index i is the frame of
        // colours[i].
        Lines names;
        for (size_t i = 0; i < colours.size(); ++i) {
            names.push_back("b" + std::to_string(i) + ".png");
            // The frames are 353 x 289 with a 30-pixel band, so the tests read (5, 5) as the
            // frame's colour and the centre (176, 144) as the photo inside it.
            test::savePicture(home / "frame" / names.back(), test::framed(353, 289, 30, colours[i]),
                              "PNG");
        }
        writeUtf8LinesAsGb(home / "frame" / "frame", names);
    }
    // Photos are solid green at the same 353 x 289 size and numbered from "1"; each entry starts
    // with an empty BorderIndex, which AnEmptyListDrawsNothingAndAssignsNothing relies on.
    void addPhotos(int count) {
        for (int i = 0; i < count; ++i) {
            const std::string path = test::savePicture(home / ("p" + std::to_string(i) + ".png"),
                                                       test::solid(353, 289, Qt::green), "PNG");
            main.project().Photos.push_back({std::to_string(i + 1), path, "0", ""});
        }
    }
    // A new model on each call; the launcher records the request and reports success without
    // running anything.
    BorderWindowModel window() {
        return BorderWindowModel(
            main, [this](const std::string& program, const std::vector<std::string>& args) {
                started.push_back({program, args});
                return true;
            });
    }
    // BorderIndex of each photo, in list order.
    std::vector<std::string> borderIndexes() const {
        std::vector<std::string> all;
        for (const auto& p : main.project().Photos) all.push_back(p.BorderIndex);
        return all;
    }
};

TEST_F(BorderWindow, OpeningSelectsTheFirstPhotoAndBorderAndPreviewsThem) {
    writeBorders({Qt::red, Qt::blue, Qt::magenta});
    addPhotos(3);
    // Ticked beforehand so the test can show that opening clears the tick.
    main.controls().BorderCheck = true;
    auto w = window();
    ASSERT_TRUE(w.open());
    EXPECT_TRUE(w.visible());
    // While the border window is open, the main window is disabled.
    EXPECT_FALSE(main.controls().WindowEnabled);
    EXPECT_FALSE(main.controls().BorderCheck);
    EXPECT_EQ(main.controls().SelectedRow, 0);
    EXPECT_EQ(w.selectedBorder(), 0);
    EXPECT_EQ(w.statusText(), "总共3张图片;当前第1张;当前图片还没有边框");
    // On the first photo only "next" is enabled.
    EXPECT_FALSE(w.previousEnabled());
    EXPECT_TRUE(w.nextEnabled());
    ASSERT_EQ(w.preview().size(), QSize(353, 289));
    EXPECT_TRUE(pixelNear(w.preview(), 5, 5, Qt::red, 0));
    EXPECT_TRUE(pixelNear(w.preview(), 176, 144, Qt::green, 0));

    w.selectBorder(1);
    EXPECT_TRUE(pixelNear(w.preview(), 5, 5, Qt::blue, 0));
}

TEST_F(BorderWindow, SaveAndApplyToAllWithoutBorder) {
    writeBorders({Qt::red, Qt::blue, Qt::magenta});
    addPhotos(3);
    auto w = window();
    ASSERT_TRUE(w.open());
    // save stores the selected index as text, so photo 1 gets "0".
    w.save();  // border 0 for photo 1
    w.selectBorder(2);
    // Fills only photos whose BorderIndex is still empty: photo 1 keeps its "0", photos 2 and 3
    // get "2".
    w.applyToAllWithoutBorder();
    EXPECT_EQ(borderIndexes(), (std::vector<std::string>{"0", "2", "2"}));
    // "0" reads as no border.
    EXPECT_EQ(w.statusText(), "总共3张图片;当前第1张;当前图片还没有边框");
    w.nextPhoto();
    EXPECT_EQ(w.statusText(), "总共3张图片;当前第2张;当前图片已有边框");
}

TEST_F(BorderWindow, NavigationStopsAtBothEnds) {
    writeBorders({Qt::red});
    addPhotos(3);
    auto w = window();
    ASSERT_TRUE(w.open());
    // Going back from row 0 is a no-op rather than a wrap.
    w.previousPhoto();
    EXPECT_EQ(main.controls().SelectedRow, 0);
    w.nextPhoto();
    EXPECT_TRUE(w.previousEnabled() && w.nextEnabled());
    w.nextPhoto();
    EXPECT_EQ(main.controls().SelectedRow, 2);
    EXPECT_TRUE(w.previousEnabled());
    EXPECT_FALSE(w.nextEnabled());
    w.nextPhoto();
    EXPECT_EQ(main.controls().SelectedRow, 2);
    EXPECT_EQ(w.statusText(), "总共3张图片;当前第3张;当前图片还没有边框");
}

// With one photo, row 0 is both first and last; only the first-row rule applies, so "next" stays
// enabled but moving does nothing.
TEST_F(BorderWindow, OnASinglePhotoTheFirstRowRuleKeepsNextEnabled) {
    writeBorders({Qt::red});
    addPhotos(1);
    auto w = window();
    ASSERT_TRUE(w.open());
    EXPECT_FALSE(w.previousEnabled());
    EXPECT_TRUE(w.nextEnabled());
    w.nextPhoto();
    EXPECT_EQ(main.controls().SelectedRow, 0);
}

TEST_F(BorderWindow, AnEmptyListDrawsNothingAndAssignsNothing) {
    // An existing but empty list file: nothing to select (index -1), no preview, and neither save
    // nor applyToAll writes an index.
    test::writeBytes(home / "frame" / "frame", "");
    addPhotos(2);
    auto w = window();
    ASSERT_TRUE(w.open());
    EXPECT_EQ(w.selectedBorder(), -1);
    EXPECT_TRUE(w.preview().isNull());
    w.save();
    w.applyToAllWithoutBorder();
    EXPECT_EQ(borderIndexes(), (std::vector<std::string>{"", ""}));
}

TEST_F(BorderWindow, AMissingListFileIsReportedAndTheWindowStaysShut) {
    // The frame folder exists but has no list file, unlike the empty home in
    // AHomeWithoutBordersGetsTheShippedOnes.
    fs::create_directories(home / "frame" / "mine");  // a library of the user's, without its list
    addPhotos(1);
    auto w = window();
    ASSERT_EQ(dialogs.shown.size(), 1u);  // once at creation
    EXPECT_FALSE(w.open());
    EXPECT_EQ(dialogs.shown.size(), 2u);  // and again at opening
    EXPECT_NE(dialogs.shown[1].text.find(utf8FromPath(home / "frame" / "frame")),
              std::string::npos);
    EXPECT_FALSE(w.visible());
    // Since opening failed, the main window was never disabled.
    EXPECT_TRUE(main.controls().WindowEnabled);
}

TEST_F(BorderWindow, AHomeWithoutBordersGetsTheShippedOnes) {
    addPhotos(1);
    auto w = window();
    ASSERT_TRUE(w.open());
    // With no frame folder at all, at least three borders are available and nothing is reported.
    EXPECT_GE(w.borders().count(), 3);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(BorderWindow, EveryWayOutEnablesTheMainWindowAndTicksAddBorders) {
    writeBorders({Qt::red});
    addPhotos(3);
    // Row 1 is selected before the window exists; each exit must return the main window to this
    // row even after navigating.
    main.selectRow(1);
    auto w = window();

    ASSERT_TRUE(w.open());
    w.nextPhoto();
    w.back();
    EXPECT_FALSE(w.visible());
    EXPECT_TRUE(main.controls().WindowEnabled && main.controls().BorderCheck);
    EXPECT_EQ(main.controls().SelectedRow, 1);  // the row selected when the window opened

    ASSERT_TRUE(w.open());
    w.closeBox();
    EXPECT_TRUE(!w.visible() && main.controls().WindowEnabled && main.controls().BorderCheck);

    ASSERT_TRUE(w.open());
    // Each of the three exits must leave the window hidden, the main window enabled and
    // BorderCheck ticked.
    w.addOwnBorder();  // no tool in this home: the window only closes
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(!w.visible() && main.controls().WindowEnabled && main.controls().BorderCheck);
}

TEST_F(BorderWindow, TheBorderToolStartsWithTheBorderFolder) {
    writeBorders({Qt::red});
    addPhotos(1);
    test::writeBytes(home / "bordertool", "#!/bin/sh\n");
    // Owner permissions make the script executable, so the window treats the tool as present.
    fs::permissions(home / "bordertool", fs::perms::owner_all);
    auto w = window();
    ASSERT_TRUE(w.open());
    w.addOwnBorder();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].first, utf8FromPath(home / "bordertool"));
    // The tool receives exactly one argument, the border folder.
    EXPECT_EQ(started[0].second, std::vector<std::string>{utf8FromPath(home / "frame")});
}

TEST_F(BorderWindow, APreparedPhotoIsPreviewedFromItsCopy) {
    writeBorders({Qt::red});
    addPhotos(2);
    // Only photo 2 is marked pre-processed; its copy is looked up at the same position, index 1,
    // of PreparedPaths.
    main.project().Photos[1].SaveState = "1";
    main.project().PreparedPaths = {
        "/gone.jpg", test::savePicture(home / "copy.png", test::solid(100, 80, Qt::yellow), "PNG")};
    auto w = window();
    ASSERT_TRUE(w.open());
    w.nextPhoto();
    EXPECT_TRUE(pixelNear(w.preview(), 176, 144, Qt::yellow, 0));
    // A pre-processed photo without a copy at its position leaves the preview as it was.
    main.project().Photos[0].SaveState = "1";
    w.previousPhoto();
    EXPECT_TRUE(pixelNear(w.preview(), 176, 144, Qt::yellow, 0));
}

// After a photo without a copy, PreparedPaths holds the next photo's copy at
// its position: each photo still shows its own.
TEST_F(BorderWindow, APhotoAfterOneWithoutACopyShowsItsOwnCopy) {
    writeBorders({Qt::red});
    addPhotos(3);
    // Photo 2 becomes unreadable, so pre-processing yields copies for photos 1 and 3 only, hence
    // two entries.
    test::writeBytes(home / "p1.png", "no longer a picture");
    test::savePicture(home / "p2.png", test::solid(353, 289, Qt::yellow), "PNG");
    main.preprocessPhotos();
    ASSERT_EQ(main.project().PreparedPaths.size(), 2u);
    auto w = window();
    ASSERT_TRUE(w.open());
    // Tolerance 16 allows small colour drift in the pre-processed copies.
    EXPECT_TRUE(pixelNear(w.preview(), 176, 144, Qt::green, 16));
    w.nextPhoto();
    w.nextPhoto();
    EXPECT_TRUE(pixelNear(w.preview(), 176, 144, Qt::yellow, 16));
}

// Same fixture under its own suite name for tests of makePhotoPreview alone.
struct PhotoPreview : BorderWindow {};

TEST_F(PhotoPreview, BordersShowOnlyWhileTickedAndAssigned) {
    writeBorders({Qt::red, Qt::blue});
    addPhotos(1);
    BorderList borders;
    // The preview function takes a loaded list rather than a window, so the list is read directly
    // from the frame folder.
    LoadBorderList(home / "frame", borders);
    const fs::path temp = home / "temp";
    auto preview = [&](bool ticked) {
        // Row 0 previewed at 320 x 240 into temp; the result tests false when no picture could be
        // made.
        return makePhotoPreview(main.project(), 0, ticked, borders, temp, 320, 240);
    };

    // The 353 x 289 photo is 293 pixels wide in the preview: a band of
    // background colour at its sides, unless a border covers it.
    const QColor background(0, 155, 255);
    auto plain = preview(true);  // ticked, but no border assigned
    ASSERT_TRUE(plain);
    EXPECT_TRUE(pixelNear(*plain, 2, 120, background, 0));
    EXPECT_TRUE(pixelNear(*plain, 160, 120, Qt::green, 0));
    main.project().Photos[0].BorderIndex = "1";
    // Assigned but unticked: the background band still shows.
    EXPECT_TRUE(pixelNear(*preview(false), 2, 120, background, 0));
    EXPECT_TRUE(pixelNear(*preview(true), 2, 120, Qt::blue, 0));

    // Pre-processed: the plain preview reads temp/{base}.jpg, the bordered one the PreparedPaths
    // entry.
    main.project().Photos[0].SaveState = "1";
    test::savePicture(temp / "p0.jpg", test::solid(320, 240, Qt::yellow), "JPEG");
    // The bordered preview of a pre-processed photo reads this path, which does not exist.
    main.project().PreparedPaths = {"/nowhere.jpg"};
    main.project().Photos[0].BorderIndex = "";
    // No border assigned, so the plain preview reads the yellow temp/p0.jpg even though it is
    // ticked.
    EXPECT_TRUE(pixelNear(*preview(true), 160, 120, Qt::yellow));
    main.project().Photos[0].BorderIndex = "0";
    EXPECT_FALSE(preview(true));  // no photo file: the control keeps its picture
}

}  // namespace
}  // namespace mtv
