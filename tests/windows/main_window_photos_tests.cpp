// The main window's photo list: add, delete, clear, the moves with their
// button states, and the preview of the selected photo.
#include "media/pictures.h"
#include "windows/main_window_fixture.h"

namespace mtv {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::string>;

struct PhotoList : test::MainWindowFixture {
    // Rows "1".."n" with paths /p/1.jpg.. and the given states and borders.
    void rows(int n) {
        for (int i = 1; i <= n; ++i)
            model.project().Photos.push_back(
                {std::to_string(i), "/p/" + std::to_string(i) + ".jpg", "0", ""});
        // No row is selected, so each test chooses its own selection.
        model.controls().SelectedRow = -1;
    }
};

TEST_F(PhotoList, AddingFiveFilesNumbersThemAndSelectsTheLast) {
    model.project().SongPath = "/m/song.mp3";
    std::vector<std::string> files;
    for (int i = 1; i <= 5; ++i) files.push_back(photo("p" + std::to_string(i) + ".png"));
    addPhotos(files);

    EXPECT_EQ(column(&PhotoEntry::Number), (Rows{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(column(&PhotoEntry::SourcePath), files);
    EXPECT_EQ(column(&PhotoEntry::SaveState), (Rows{"0", "0", "0", "0", "0"}));
    EXPECT_EQ(column(&PhotoEntry::BorderIndex), (Rows{"", "", "", "", ""}));
    EXPECT_EQ(model.project().PhotoCountText, "已添加5张相片");
    // The last added row is selected and previewed. Preprocessing is offered, but generation stays
    // off.
    EXPECT_EQ(model.controls().SelectedRow, 4);
    EXPECT_EQ(model.previewLabel(), "相片预览：第5张");
    EXPECT_TRUE(model.controls().Preprocess);
    EXPECT_FALSE(model.controls().Generate);

    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].filter,
              "所支持文件格式(*.bmp,*.jpg,*.jpeg,*.wmf)|*.bmp;*.jpg;*.jpeg;*.wmf");
    EXPECT_TRUE(dialogs.fileRequests[0].multiple);
}

TEST_F(PhotoList, AddingWhileTheSongPlaysKeepsTheSelection) {
    // The song file only has to exist, because the fake player does the playing.
    const std::string song = file("song.mp3", "played by the double");
    addPhotos({photo("a.png")});
    model.project().SongPath = song;
    model.SpeedButton3Click();
    ASSERT_TRUE(model.songPreviewPlaying());
    // While the preview plays, adding keeps the selection on the first row rather than moving it
    // to the last one added.
    addPhotos({photo("b.png"), photo("c.png")});
    EXPECT_EQ(model.controls().SelectedRow, 0);
    EXPECT_EQ(model.project().PhotoCountText, "已添加3张相片");
}

TEST_F(PhotoList, ACancelledDialogChangesNothing) {
    const ProjectState before = model.project();
    const MainWindowControls controls = model.controls();
    // An empty list of files stands for a cancelled dialog.
    addPhotos({});
    EXPECT_TRUE(model.project().Photos.empty());
    EXPECT_EQ(model.project().PhotoCountText, before.PhotoCountText);
    EXPECT_EQ(model.controls(), controls);
}

// A path with a line break would come back from the photo list file as
// another path: such a photo is refused with a message, the others added.
TEST_F(PhotoList, APhotoPathWithALineBreakIsRefused) {
    const std::string good = photo("good.png");
    // The first and third paths contain line breaks, so only the middle one is added and it is
    // numbered 1.
    addPhotos({"/photos/a\r\nb.png", good, "/photos/c\n.png"});
    EXPECT_EQ(column(&PhotoEntry::SourcePath), Rows{good});
    EXPECT_EQ(column(&PhotoEntry::Number), Rows{"1"});
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].text.find("换行符"), std::string::npos);
    // The message shows the refused path with its CR LF turned into one space, giving "a b.png".
    EXPECT_NE(dialogs.shown[0].text.find("a b.png"), std::string::npos);

    const ProjectState before = model.project();
    // A path with a lone carriage return is refused too, and the list stays unchanged.
    addPhotos({"/only\rbroken.png"});
    EXPECT_EQ(model.project().Photos, before.Photos);
}

struct DeleteCase {
    const char* name;
    int rows;
    int selected;
    int expectSelected;
    Rows expectNumbers;
    Rows expectPaths;
    const char* expectCount;
};

class DeletingARow : public PhotoList, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeletingARow, SelectsTheNeighbourAndRenumbers) {
    const DeleteCase& c = GetParam();
    rows(c.rows);
    // With -1 nothing is selected, so deleting changes no row.
    if (c.selected >= 0) model.controls().SelectedRow = c.selected;
    model.deletePhoto();
    EXPECT_EQ(column(&PhotoEntry::Number), c.expectNumbers);
    EXPECT_EQ(column(&PhotoEntry::SourcePath), c.expectPaths);
    EXPECT_EQ(model.controls().SelectedRow, c.expectSelected);
    if (c.expectCount) {
        EXPECT_EQ(model.project().PhotoCountText, c.expectCount);
    }
}

// After a delete, the row that slides into the same place is selected, or the one above when the
// last row went, and the numbers are rewritten from 1. With no selection nothing changes, and the
// count text is not checked.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeletingARow,
    ::testing::Values(
        DeleteCase{"LastOfThree", 3, 2, 1, {"1", "2"}, {"/p/1.jpg", "/p/2.jpg"}, "已添加2张相片"},
        DeleteCase{"OnlyRow", 1, 0, -1, {}, {}, "已添加0张相片"},
        DeleteCase{"SecondOfFour",
                   4,
                   1,
                   1,
                   {"1", "2", "3"},
                   {"/p/1.jpg", "/p/3.jpg", "/p/4.jpg"},
                   "已添加3张相片"},
        DeleteCase{"NoSelection", 2, -1, -1, {"1", "2"}, {"/p/1.jpg", "/p/2.jpg"}, nullptr}),
    [](const auto& info) { return info.param.name; });

TEST_F(PhotoList, DeletingARowDropsItsPreparedEntryOnly) {
    rows(3);
    model.project().PreparedPaths = {"/t/1.jpg", "/t/2.jpg"};
    model.controls().SelectedRow = 2;  // beyond the prepared entries
    model.deletePhoto();
    EXPECT_EQ(model.project().PreparedPaths, (Rows{"/t/1.jpg", "/t/2.jpg"}));
    model.controls().SelectedRow = 0;
    // Row 0 has a prepared entry, so that entry goes and the rest move up.
    model.deletePhoto();
    EXPECT_EQ(model.project().PreparedPaths, (Rows{"/t/2.jpg"}));
}

TEST_F(PhotoList, ClearingDeletesTheCopiesInTempAndTheListFilesOnly) {
    const fs::path temp = home / "temp";
    const std::string copy = file("temp/a.jpg", "a copy");
    const std::string elsewhere = file("photos/b.jpg", "a photo of the user");
    // These are list files in temp. Clearing removes Lsourcepic and sourcepic but leaves mtvinfo.
    file("temp/Lsourcepic", "1 @x @1 @ @\r\n");
    file("temp/sourcepic", "x\r\n");
    file("temp/mtvinfo", "kept\r\n");
    rows(2);
    // One prepared path is in temp, one is outside it, and one is in temp but does not exist. Only
    // the first is deleted, and the missing one does not stop the clear.
    model.project().PreparedPaths = {copy, elsewhere, utf8FromPath(temp / "gone.jpg")};
    model.project().AdviceText = "[ 建议添加9张相片 ]";
    model.controls().SelectedRow = 1;
    // The button states are kept to show that clearing leaves them as they were.
    const MainWindowControls buttons = model.controls();

    model.clearPhotos();
    EXPECT_TRUE(model.project().Photos.empty());
    EXPECT_TRUE(model.project().PreparedPaths.empty());
    EXPECT_EQ(model.project().PhotoCountText, "已添加0张相片");
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_TRUE(fs::exists(elsewhere));  // a damaged list must not reach outside temp
    EXPECT_FALSE(fs::exists(temp / "Lsourcepic"));
    EXPECT_FALSE(fs::exists(temp / "sourcepic"));
    EXPECT_TRUE(fs::exists(temp / "mtvinfo"));
    EXPECT_EQ(model.project().AdviceText, "[ 建议添加9张相片 ]");
    EXPECT_EQ(model.controls().PhotoListButtons, buttons.PhotoListButtons);
    EXPECT_EQ(model.controls().Preprocess, buttons.Preprocess);
}

TEST_F(PhotoList, MovingDownSwapsEverythingButTheNumber) {
    // Row 1 has state 1 and border 2, and row 2 has state 0 and no border. After the move these
    // follow their paths, while the numbers stay 1 and 2.
    model.project().Photos = {{"1", "/p/a.jpg", "1", "2"}, {"2", "/p/b.jpg", "0", ""}};
    model.project().PreparedPaths = {"/t/a.jpg", "/t/b.jpg"};
    model.selectRow(0);
    EXPECT_TRUE(model.moveDown());
    EXPECT_EQ(model.project().Photos,
              (std::vector<PhotoEntry>{{"1", "/p/b.jpg", "0", ""}, {"2", "/p/a.jpg", "1", "2"}}));
    EXPECT_EQ(model.project().PreparedPaths, (Rows{"/t/b.jpg", "/t/a.jpg"}));
    EXPECT_EQ(model.controls().SelectedRow, 1);
    EXPECT_TRUE(model.controls().MoveUp);
    EXPECT_FALSE(model.controls().MoveDown);
    EXPECT_EQ(model.previewLabel(), "相片预览：第2张");
}

struct MoveCase {
    const char* name;
    bool down;
    int rows;
    int selected;
    bool expectMoved;
    int expectSelected;
    bool expectUp, expectDown;
};

class MovingARow : public PhotoList, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovingARow, FollowsTheRowsPosition) {
    const MoveCase& c = GetParam();
    rows(c.rows);
    if (c.selected >= 0) model.selectRow(c.selected);
    // The opposite move's button is switched on by every move.
    model.controls().MoveUp = model.controls().MoveDown = false;
    // moveUp and moveDown return whether a row moved. At an edge or with no selection they leave
    // the rows in place.
    EXPECT_EQ(c.down ? model.moveDown() : model.moveUp(), c.expectMoved);
    EXPECT_EQ(model.controls().SelectedRow, c.expectSelected);
    EXPECT_EQ(model.controls().MoveUp, c.expectUp);
    EXPECT_EQ(model.controls().MoveDown, c.expectDown);
    if (!c.expectMoved) {
        EXPECT_EQ(model.project().Photos[0].SourcePath, "/p/1.jpg");
    }
}

// UpInTheMiddle moves row 2 of 4 to row 1, which leaves both directions open.
INSTANTIATE_TEST_SUITE_P(
    Cases, MovingARow,
    ::testing::Values(MoveCase{"UpToTheTop", false, 3, 1, true, 0, false, true},
                      MoveCase{"UpInTheMiddle", false, 4, 2, true, 1, true, true},
                      MoveCase{"UpFromTheTop", false, 3, 0, false, 0, false, true},
                      MoveCase{"UpWithoutSelection", false, 3, -1, false, -1, false, true},
                      MoveCase{"DownToTheBottom", true, 3, 1, true, 2, true, false},
                      MoveCase{"DownFromTheBottom", true, 3, 2, false, 2, true, false},
                      MoveCase{"DownWithoutSelection", true, 3, -1, false, -1, true, false}),
    [](const auto& info) { return info.param.name; });

TEST(KeepRowVisible, ScrollsOnlyWhenTheRowIsOutOfView) {
    struct Case {
        int focused, top, visible, rowTop, scroll;
    };
    // A row is out of view when it lies above top or more than visible rows below it. The scroll
    // is then rowTop minus 50 (198 - 50 = 148, -36 - 50 = -86), and otherwise it is 0.
    for (const Case& c : {Case{5, 0, 10, 90, 0},        // in view
                          Case{10, 0, 10, 180, 0},      // exactly the visible count below
                          Case{11, 0, 10, 198, 148},    // further below
                          Case{2, 4, 10, -36, -86}}) {  // above the top row
        EXPECT_EQ(keepRowVisibleScroll(c.focused, c.top, c.visible, c.rowTop), c.scroll)
            << "row " << c.focused << " with top " << c.top;
    }
}

// The preview's picture ---------------------------------------------------

TEST_F(PhotoList, ThePreviewShowsTheFittedPhotoWithTheStyleSample) {
    // Before any photo is added, the label's number is an ideographic space and the preview holds
    // no photo.
    EXPECT_EQ(model.previewLabel(), "相片预览：第\u3000张");
    EXPECT_FALSE(model.previewHoldsPhoto());
    // A 640 x 240 photo is halved to 320 x 120 to fit 320 x 240, which leaves bands above and
    // below it. y 20 lies in the top band, while (40, 80) and (280, 160) fall in the photo's
    // top-left and bottom-right quarters.
    addPhotos({photo("wide.png", {640, 240})});
    const QImage& background = model.PreviewBackground();
    ASSERT_EQ(background.size(), QSize(320, 240));
    // Fitted 320 x 120, letterboxed in the background colour.
    EXPECT_TRUE(test::pixelNear(background, 160, 20, QColor(0, 155, 255)));
    EXPECT_TRUE(test::pixelNear(background, 40, 80, Qt::red));
    EXPECT_TRUE(test::pixelNear(background, 280, 160, Qt::yellow));
    // The sample is drawn on a copy: the background stays clean.
    EXPECT_NE(model.previewPicture(), background);
}

TEST_F(PhotoList, AnUnreadablePhotoIsShownWithTheReason) {
    addPhotos({file("broken.jpg", "not a picture")});
    const QImage& background = model.PreviewBackground();
    ASSERT_EQ(background.size(), QSize(320, 240));
    // The background colour with the reason written over it.
    EXPECT_TRUE(test::pixelNear(background, 5, 5, QColor(0, 155, 255)));
    int written = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            written += !test::pixelNear(background, x, y, QColor(0, 155, 255), 10);
    // More than 500 pixels far from the background colour means the reason was drawn as text.
    EXPECT_GT(written, 500);
}

TEST_F(PhotoList, ABorderedPhotoWhoseFileIsGoneKeepsThePreviousPicture) {
    BorderList borders;
    borders.Names = {"b"};
    borders.Paths = {
        test::savePicture(home / "frame" / "b.png", test::framed(64, 48, 8, Qt::magenta), "PNG")};
    model.attachBorderList(&borders);
    // The second photo's file does not exist.
    addPhotos({photo("a.png"), utf8FromPath(home / "gone.png")});
    model.project().Photos[1].BorderIndex = "0";
    model.project().Photos[0].BorderIndex = "0";
    // Both rows use border 0 and the border check is on, so the preview draws the border.
    model.setBorderCheck(true);

    model.selectRow(0);
    const QImage bordered = model.PreviewBackground();
    EXPECT_TRUE(test::pixelNear(bordered, 2, 2, Qt::magenta));
    // Selecting the missing photo keeps the first photo's bordered picture, though the label moves
    // on to the second.
    model.selectRow(1);
    EXPECT_EQ(model.PreviewBackground(), bordered);
    EXPECT_EQ(model.previewLabel(), "相片预览：第2张");
}

}  // namespace
}  // namespace mtv
