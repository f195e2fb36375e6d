// The main window's settings: the colour panels, the lyric style controls and
// their redraw rule, the MTV name and help.
#include "media/pictures.h"
#include "windows/main_window_fixture.h"

#include <cstdlib>

namespace mtv {
namespace {

namespace fs = std::filesystem;

// Tests of the main window model's settings: background and lyric colours chosen through the
// scripted colour dialog, the lyric style spinners and their clamping, the row count that switches
// the horizontal offset spinner, the MTV name prompt and the help page opener. Each test calls
// model methods and reads the result back from project(), controls(), the scripted dialogs or the
// preview pictures. A dialog answer must be queued on `dialogs` before the call that asks for it.
// showPhoto puts a photo on the preview first, so that a redraw shows up as a changed picture.
struct Settings : test::MainWindowFixture {
    void showPhoto() {
        addPhotos({photo("wide.png", {640, 240})});
        // An ASSERT inside a void helper returns only from the helper, so the calling test carries
        // on after a failure here.
        ASSERT_TRUE(model.previewHoldsPhoto());
    }
};

TEST_F(Settings, TheBackgroundColourRemakesThePreview) {
    showPhoto();
    // A nullopt answer acts as a cancelled dialog, so the colour must keep its starting value.
    dialogs.colours.push_back(std::nullopt);  // cancelled
    model.chooseBackgroundColour();
    // This is the background colour the project holds before any choice.
    EXPECT_EQ(model.project().BackgroundColour, rgbColour(0, 155, 255));

    dialogs.colours.push_back(rgbColour(200, 10, 30));
    model.chooseBackgroundColour();
    EXPECT_EQ(model.project().BackgroundColour, rgbColour(200, 10, 30));
    // The sampled pixel must show the new colour, which proves the preview was remade and not just
    // the stored value changed.
    EXPECT_TRUE(test::pixelNear(model.PreviewBackground(), 160, 20, QColor(200, 10, 30)));
}

TEST_F(Settings, SystemColoursAreResolvedToPlainOnes) {
    const ColourValue windowText = ColourValue(0x80000008);
    dialogs.colours.push_back(windowText);
    model.chooseLyricOutlineColour();
    // The stored outline is the resolved value, not the system colour value that was passed in,
    // and it must be non-negative.
    EXPECT_EQ(model.project().Lyric.OutlineColour, resolveColour(windowText));
    EXPECT_GE(model.project().Lyric.OutlineColour, 0);
}

// Each change of the lyric font, size or colours redraws the sample; the
// offsets, rows and display mode do not.
TEST_F(Settings, StyleChangesRedrawTheSampleUnlessTheSongPlays) {
    showPhoto();
    struct Change {
        const char* name;
        std::function<void()> apply;
        bool redraws;
    };
    // Each colour lambda uses the comma operator, so the dialog answer is queued and the chooser
    // runs within one statement.
    const std::vector<Change> changes = {
        {"colour",
         [&] { dialogs.colours.push_back(rgbColour(255, 0, 0)), model.chooseLyricColour(); }, true},
        {"outline",
         [&] { dialogs.colours.push_back(rgbColour(0, 0, 0)), model.chooseLyricOutlineColour(); },
         true},
        {"font", [&] { model.setLyricFontName("Arial"); }, true},
        {"size", [&] { model.setLyricFontSize(30); }, true},
        {"vertical offset", [&] { model.setVerticalOffset(60); }, false},
        {"horizontal offset", [&] { model.setHorizontalOffset(60); }, false},
        {"display mode", [&] { model.ComboBox4Change(0); }, false},
    };
    for (const Change& change : changes) {
        // The picture is captured again for each change, so each comparison is against the result
        // of the previous change only.
        const QImage before = model.previewPicture();
        change.apply();
        EXPECT_EQ(model.previewPicture() != before, change.redraws) << change.name;
    }

    // With a song set and playing, the preview belongs to the song, and a style change must leave
    // its picture untouched.
    model.project().SongPath = file("song.mp3", "played by the double");
    model.SpeedButton3Click();
    const QImage playing = model.previewPicture();
    model.setLyricFontSize(40);
    EXPECT_EQ(model.previewPicture(), playing);
}

TEST_F(Settings, SpinnersClampAndActOnlyOnRealChanges) {
    showPhoto();
    model.setLyricFontSize(99);
    EXPECT_EQ(model.project().Lyric.FontSize, 72);
    const QImage drawn = model.previewPicture();
    // 80 clamps to 72, which equals the stored size, so nothing is redrawn: an equal cacheKey
    // means the very same image data, not just equal pixels.
    model.setLyricFontSize(80);  // clamped to 72 again: no change, no redraw
    EXPECT_EQ(model.previewPicture().cacheKey(), drawn.cacheKey());
    model.setLyricFontSize(3);
    EXPECT_EQ(model.project().Lyric.FontSize, 10);
    // The offsets clamp to 0..300: -5 becomes 0 and 1000 becomes 300, just as the font size keeps
    // within 10..72.
    model.setHorizontalOffset(-5);
    model.setVerticalOffset(1000);
    EXPECT_EQ(model.project().Lyric.HorizontalOffset, 0);
    EXPECT_EQ(model.project().Lyric.VerticalOffset, 300);
}

TEST_F(Settings, OneRowSwitchesTheHorizontalOffsetOff) {
    // Index 1 of the rows selector gives one row and disables the horizontal offset spinner; index
    // 0 gives two rows and enables it again.
    model.ComboBox3Change(1);
    EXPECT_EQ(model.project().Lyric.rows(), 1);
    EXPECT_FALSE(model.controls().HorizontalOffsetSpinner);
    model.ComboBox3Change(0);
    EXPECT_EQ(model.project().Lyric.rows(), 2);
    EXPECT_TRUE(model.controls().HorizontalOffsetSpinner);
}

TEST_F(Settings, TheNamePromptSetsOrEmptiesTheName) {
    // The name typed beforehand is not offered as the prompt's initial text, which stays empty.
    model.setMtvName("typed");
    dialogs.texts.push_back(std::string("青春之歌"));
    model.enterMtvName();
    EXPECT_EQ(model.project().MtvName, "青春之歌");
    ASSERT_EQ(dialogs.textRequests.size(), 1u);
    EXPECT_EQ(dialogs.textRequests[0].caption, "请输入相册名");
    EXPECT_EQ(dialogs.textRequests[0].prompt, "不要含扩展名！如:青春之歌，不加.avi");
    EXPECT_EQ(dialogs.textRequests[0].initial, "");
    // Cancelling the prompt empties the name rather than keeping the earlier one.
    dialogs.texts.push_back(std::nullopt);
    model.enterMtvName();
    EXPECT_EQ(model.project().MtvName, "");
}

TEST_F(Settings, HelpOpensTheShippedPageFromTheHome) {
    std::vector<fs::path> opened;
    // The opener records each page and reports success, so no message is shown.
    model.setDocumentOpener([&](const fs::path& page) {
        opened.push_back(page);
        return true;
    });
    model.openHelp();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], home / "help" / "index.html");
    EXPECT_TRUE(fs::is_regular_file(opened[0]));  // copied from the installed data
    EXPECT_TRUE(dialogs.shown.empty());

    // An opener that reports failure leads to exactly one message.
    model.setDocumentOpener([](const fs::path&) { return false; });
    model.openHelp();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].text.find("无法打开帮助文件"), std::string::npos);
}

TEST_F(Settings, AMissingHelpPageIsReported) {
    const test::TempFolder noData;
    ::setenv("MTVMAKER_DATA", noData.path().c_str(), 1);
    bool opened = false;
    // The assignment returns true and also records that the opener was called.
    model.setDocumentOpener([&](const fs::path&) { return opened = true; });
    model.openHelp();
    ::unsetenv("MTVMAKER_DATA");
    // The variable is removed before the first ASSERT, so a failed assertion cannot leave it set
    // for later tests; with the data folder empty, no page reaches home and the opener is never
    // called.
    EXPECT_FALSE(opened);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text,
              "找不到帮助文件“" + utf8FromPath(home / "help" / "index.html") + "”。");
}

}  // namespace
}  // namespace mtv
