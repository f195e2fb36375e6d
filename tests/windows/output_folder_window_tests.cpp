// The output folder window "请选择输出目录" and the folder it gives the project.
#include "windows/main_window_fixture.h"
#include "windows/output_folder_window_model.h"

namespace mtv {
namespace {

namespace fs = std::filesystem;

// Tests of the output folder window model on top of the main window fixture. open disables the
// main window, and each selectFolder writes the path straight into the project's OutputFolder.
// Confirm adds one trailing separator and closes, unless the folder has vanished, in which case
// the window stays and a message names it. Cancel empties the folder, and the close box keeps the
// last one selected. folder() creates a directory under home and returns its UTF-8 path.
struct OutputFolder : test::MainWindowFixture {
    OutputFolderWindowModel window{model};
    std::string folder(const std::string& relative) {
        fs::create_directories(home / relative);
        return utf8FromPath(home / relative);
    }
};

TEST_F(OutputFolder, TheEditFollowsTheTreeAndConfirmAddsTheSeparator) {
    window.open();
    EXPECT_TRUE(window.visible());
    EXPECT_FALSE(model.controls().WindowEnabled);
    const std::string a = folder("视频/a");
    window.selectFolder(folder("视频"));
    window.selectFolder(a);
    EXPECT_EQ(model.project().OutputFolder, a);
    window.confirm();
    EXPECT_EQ(model.project().OutputFolder, a + "/");
    EXPECT_FALSE(window.visible());
    EXPECT_TRUE(model.controls().WindowEnabled);
}

TEST_F(OutputFolder, CancelEmptiesTheFolderEvenWhenOneWasSet) {
    // A folder set before opening is not restored by cancel; it is emptied.
    model.project().OutputFolder = "/earlier/";
    window.open();
    window.selectFolder(folder("b"));
    window.cancel();
    EXPECT_EQ(model.project().OutputFolder, "");
    EXPECT_TRUE(model.controls().WindowEnabled);
}

TEST_F(OutputFolder, TheCloseBoxKeepsTheLastFolderShown) {
    window.open();
    const std::string b = folder("b");
    window.selectFolder(b);
    window.closeBox();
    EXPECT_EQ(model.project().OutputFolder, b);
    EXPECT_TRUE(model.controls().WindowEnabled);
}

TEST_F(OutputFolder, AFolderThatVanishedIsReportedAndTheWindowStays) {
    window.open();
    const std::string gone = folder("gone");
    window.selectFolder(gone);
    fs::remove(gone);
    window.confirm();
    EXPECT_TRUE(window.visible());
    EXPECT_FALSE(model.controls().WindowEnabled);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].text.find(gone), std::string::npos);
}

TEST(OutputFolderPath, OneSeparatorAtTheEnd) {
    // A separator is added only when it is missing; "/" and the empty string come back unchanged.
    EXPECT_EQ(withTrailingSeparator("/home/u/videos"), "/home/u/videos/");
    EXPECT_EQ(withTrailingSeparator("/home/u/videos/"), "/home/u/videos/");
    EXPECT_EQ(withTrailingSeparator("/"), "/");
    EXPECT_EQ(withTrailingSeparator(""), "");
}

}  // namespace
}  // namespace mtv
