// The title window through its controls, offscreen: opened from the main
// window, the card redrawn as the user types, the line styles, the clips,
// "确定" and "取消".
#include "base/gb18030.h"
#include "base/text_lines.h"
#include "gui/colour_panel.h"
#include "gui/desktop_fixture.h"
#include "gui/picture_view.h"
#include "gui/title_window.h"
#include "media/pictures.h"
#include "support/media_fixtures.h"
#include "title/title_clips.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

namespace mtv {
namespace {

namespace fs = std::filesystem;
using test::click;
using test::control;
using test::typeText;

struct TitleWindowTest : test::DesktopFixture {
    // titleWindow() is dereferenced, so the window must have been opened first through open().
    gui::TitleWindow& title() { return *window().titleWindow(); }
    void open() { click(window(), "titleButton"); }
    // Reads the picture held by the preview control rather than grabbing the screen.
    QImage preview() { return control<gui::PictureView>(title(), "cardPreview")->picture(); }
    QString summary() { return control<QLineEdit>(window(), "titleSummary")->text(); }
    // Counts pixels that differ from the colour at zero tolerance: an all-blue 352x288 card gives
    // 0.
    static int pixelsOtherThan(const QImage& picture, QColor colour) {
        int count = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                count += !test::pixelNear(picture, x, y, colour, 0);
        return count;
    }
};

TEST_F(TitleWindowTest, OpensOverTheDisabledMainWindowAndTypingRedrawsTheCard) {
    start();
    open();
    ASSERT_TRUE(title().isVisible());
    EXPECT_EQ(title().windowTitle(), qs("片头片尾信息显示"));
    // The title window is kept above the others and disables the main window while it is open.
    EXPECT_TRUE(title().windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(mainWindowEnabled());
    EXPECT_TRUE(control<QRadioButton>(title(), "RadioButton1")->isChecked());
    // No photo and no clip: the card lies on plain blue.
    EXPECT_EQ(preview().size(), QSize(352, 288));
    EXPECT_EQ(pixelsOtherThan(preview(), Qt::blue), 0);

    typeText(control<QLineEdit>(title(), "Edit1"), "Hello");
    EXPECT_EQ(desktop->title().lineText(0), "Hello");
    // Typing redraws the card at once: more than 100 pixels are no longer blue.
    EXPECT_GT(pixelsOtherThan(preview(), Qt::blue), 100);
    QTest::keyClick(control<QLineEdit>(title(), "Edit1"), Qt::Key_Backspace);
    EXPECT_EQ(desktop->title().lineText(0), "Hell");

    // The main window cannot be closed behind it.
    window().close();
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(TitleWindowTest, ClickingALineShowsItsStyleAndTheControlsChangeOnlyThatLine) {
    // Written before start() so the model reads it: each row is font, size, text colour and
    // outline colour, separated by " @".
    writeUtf8LinesAsGb(home / "Lfontstyle",
                       {"Arial @28 @16711680 @16777215 @", "Arial @40 @255 @0 @"});
    start();
    open();
    // Clicking a line's edit selects that line; the second row's style (size 40, colour 255) fills
    // the controls.
    QTest::mouseClick(control<QLineEdit>(title(), "Edit2"), Qt::LeftButton);
    EXPECT_TRUE(control<QRadioButton>(title(), "RadioButton2")->isChecked());
    EXPECT_EQ(desktop->title().currentLine(), 1);
    EXPECT_EQ(control<QSpinBox>(title(), "fontSizeSpinner")->value(), 40);
    EXPECT_EQ(control<gui::ColourPanel>(title(), "colourPanel")->colour(), 255);

    control<QSpinBox>(title(), "fontSizeSpinner")->setValue(50);
    dialogs.colours.push_back(rgbColour(0, 200, 0));
    QTest::mouseClick(control<gui::ColourPanel>(title(), "outlinePanel"), Qt::LeftButton);
    const LineStyleTable& rows = desktop->title().styleTable();
    EXPECT_EQ(rows[1], (LineStyleRow{"Arial", "50", "255", std::to_string(rgbColour(0, 200, 0))}));
    // The table holds only lines changed here: row 0 stays empty although its style from the file
    // is shown when it is selected.
    EXPECT_EQ(rows[0], LineStyleRow{});

    // Back on the first line, the controls show its style again.
    QTest::mouseClick(control<QRadioButton>(title(), "RadioButton1"), Qt::LeftButton);
    EXPECT_EQ(control<QSpinBox>(title(), "fontSizeSpinner")->value(), 28);
    EXPECT_EQ(control<gui::ColourPanel>(title(), "outlinePanel")->colour(), 16777215);
}

TEST_F(TitleWindowTest, ConfirmStoresTheCardAndSwitchesItOn) {
    start();
    open();
    // Chinese text goes in as one input-method commit, since typeText cannot type it key by key.
    typeText(control<QLineEdit>(title(), "Edit1"), qs("青春之歌"));
    QTest::mouseClick(control<QLineEdit>(title(), "Edit2"), Qt::LeftButton);
    typeText(control<QLineEdit>(title(), "Edit2"), qs("王菲"));
    control<QSpinBox>(title(), "fontSizeSpinner")->setValue(36);
    click(title(), "okButton");

    EXPECT_FALSE(title().isVisible());
    EXPECT_TRUE(mainWindowEnabled());
    // The summary puts two spaces after each of the three lines, empty ones included; "A" alone
    // gives "A" and six spaces.
    EXPECT_EQ(summary(), qs("青春之歌  王菲    "));
    const auto stored = readTopInfo(home / "temp" / "topinfo");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Texts[0], "青春之歌");
    EXPECT_EQ(stored->Texts[1], "王菲");
    // The font size of the second line, set with the spinner, is saved to the style file.
    EXPECT_EQ(readFontStyles(home / "Lfontstyle")[1].FontSize, "36");
}

// "取消" and the close box switch the card off and write nothing; the texts
// stay for the next opening.
TEST_F(TitleWindowTest, CancelAndTheCloseBoxSwitchTheCardOff) {
    // Each pass removes the stored card and starts again, so both dismissal ways begin from the
    // same state.
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "取消");
        fs::remove_all(home / "temp");
        start();
        open();
        typeText(control<QLineEdit>(title(), "Edit1"), "A");
        click(title(), "okButton");
        ASSERT_EQ(summary(), qs("A      "));
        const std::string stored = test::readBytes(home / "temp" / "topinfo");

        open();
        // The edit still holds "A" from the first opening, so typing gives "AB".
        typeText(control<QLineEdit>(title(), "Edit1"), "B");
        if (closeBox) title().close();
        else click(title(), "cancelButton");
        EXPECT_FALSE(title().isVisible());
        EXPECT_TRUE(mainWindowEnabled());
        EXPECT_EQ(summary(), "");
        // Dismissing leaves the stored card byte for byte as "确定" wrote it.
        EXPECT_EQ(test::readBytes(home / "temp" / "topinfo"), stored);
        open();
        EXPECT_EQ(control<QLineEdit>(title(), "Edit1")->text(), "AB");
        // The window is closed again so the next pass opens it from the main window.
        click(title(), "cancelButton");
    }
}

TEST_F(TitleWindowTest, AClipIsShownWhenTheSongLeavesRoomAndRefusedWithItsMessageWhenNot) {
    const std::string clip = utf8FromPath(test::mediaFixture("clip-2s.mpg"));
    struct Case {
        const char* side;
        const char* button;
        const char* prefix;
        const char* refusal;
    };
    for (const Case& c : {Case{"title", "titleClipButton", "titleClip", TitleClipTooLong},
                          Case{"ending", "endingClipButton", "endingClip", EndingClipTooLong}}) {
        SCOPED_TRACE(c.side);
        dialogs.shown.clear();
        start();
        open();
        const auto field = [&](const char* name) {
            return control<QLineEdit>(title(), (std::string(c.prefix) + name).c_str())->text();
        };
        // A 2000 ms song leaves no room for the 2 s clip, so the clip is refused with its side's
        // message and the fields stay empty.
        model().project().SongDurationMs = 2000;  // no room for 2 s
        dialogs.files.push_back({clip});
        click(title(), c.button);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].caption, "温馨提示");
        EXPECT_EQ(dialogs.shown[0].text, c.refusal);
        EXPECT_EQ(field("Path"), "");
        EXPECT_EQ(field("Seconds"), "");

        model().project().SongDurationMs = 60000;
        dialogs.files.push_back({clip});
        click(title(), c.button);
        // With a 60 s song the clip is taken and no second message is shown.
        EXPECT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(field("Path"), qs(clip));
        EXPECT_EQ(field("Seconds"), "2");
        EXPECT_EQ(field("FramesPerSecond"), "25");
        EXPECT_EQ(field("Width") + "x" + field("Height"), "352x288");
        // Only the title clip's first frame becomes the card's background.
        EXPECT_EQ(pixelsOtherThan(preview(), Qt::blue) > 0, std::string(c.side) == "title");
        click(title(), "cancelButton");
    }
}

TEST_F(TitleWindowTest, TheWindowHoldsEveryControlUncut) {
    start();
    open();
    // The window's size is exactly its fixed client size.
    EXPECT_EQ(title().size(), QSize(gui::TitleWindow::ClientWidth, gui::TitleWindow::ClientHeight));
    test::expectControlsFit(title());
}

}  // namespace
}  // namespace mtv
