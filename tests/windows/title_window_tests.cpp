// The title window: set-up from its files, the card's background and
// drawing, the style controls, the clip choosers, "确定" and "取消".
#include "base/gb18030.h"
#include "base/text_lines.h"
#include "media/pictures.h"
#include "support/media_fixtures.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "title/title_clips.h"
#include "windows/title_window_model.h"

#include <gtest/gtest.h>

namespace mtv {
namespace {

namespace fs = std::filesystem;
using test::pixelNear;

// Tests of TitleWindowModel built on a MainWindowModel. setUp reads temp/topinfo, whose lines here
// hold four text lines followed by the title clip path and the ending clip path, and Lfontstyle,
// whose lines hold font, size, colour and outline separated by " @". open shows the card preview
// over the clip's first frame, the first photo, or blue. The style setters write into the current
// line's row, the clip choosers check clip length against the song, and confirm writes both files
// and sets TitleSummary while cancel switches the card off. drawnRows finds the first and last
// preview rows that differ from the background, and referenceHeight measures
// card_layout::ReferenceText so that card_layout::topY can predict where the card's top lands.
struct TitleWindow : ::testing::Test {
    test::TempFolder home;
    test::ScriptedDialogs dialogs;
    MainWindowModel main{AppHome(home.path()), dialogs};
    TitleWindowModel title{main};

    std::string clip(const char* name) { return utf8FromPath(test::mediaFixture(name)); }
    void writeTopInfoLines(const Lines& lines) {
        fs::create_directories(home / "temp");
        writeUtf8LinesAsGb(home / "temp" / "topinfo", lines);
    }

    // The rows where the preview differs from the plain card background.
    static std::pair<int, int> drawnRows(const QImage& preview, QColor background) {
        // Both stay -1 when every pixel matches; the break stops scanning a row once it differs,
        // so each row is counted once.
        int first = -1, last = -1;
        for (int y = 0; y < preview.height(); ++y)
            for (int x = 0; x < preview.width(); ++x)
                if (!pixelNear(preview, x, y, background, 0)) {
                    if (first < 0) first = y;
                    last = y;
                    break;
                }
        return {first, last};
    }
    static int referenceHeight(const char* face = nullptr, int size = 0) {
        MclTextHandle text = MclTextCreate();
        // Without a face the measurement uses the new text object's own font.
        if (face) MclTextSetFont(*text, face, size, 1, 1);
        int w = 0, h = 0;
        MclTextGetExtents(*text, card_layout::ReferenceText, w, h);
        return h;
    }
};

TEST_F(TitleWindow, SetUpReadsTheFilesDropsGoneClipsAndSuggestsPhotos) {
    // The ending clip path does not exist, so setUp drops it and the ending clip stays unset.
    writeTopInfoLines({"青春之歌", "王菲", "", "", clip("clip-2s.mpg"), "/gone/end.avi"});
    writeUtf8LinesAsGb(home / "Lfontstyle", {"楷体_GB2312 @36 @255 @0 @"});
    main.project().SongDurationMs = 60000;
    title.setUp();

    EXPECT_EQ(title.lineText(0), "青春之歌");
    EXPECT_EQ(title.lineText(1), "王菲");
    EXPECT_EQ(title.titleClip().Path, clip("clip-2s.mpg"));
    EXPECT_EQ(title.titleClip().Width, "352");
    EXPECT_FALSE(title.endingClip().isSet());
    // The style line "楷体_GB2312 @36 @255 @0 @" becomes the row {font, "36", "255", "0"}; the file
    // has only one line, so the rows after it keep their defaults.
    EXPECT_EQ(title.styleTable()[0], (LineStyleRow{"楷体_GB2312", "36", "255", "0"}));
    EXPECT_EQ(title.styleTable()[1], LineStyleRow{});  // missing rows: the defaults
    EXPECT_EQ(title.styleControls().FontName, "楷体_GB2312");
    EXPECT_EQ(title.styleControls().FontSize, 36);
    EXPECT_TRUE(main.titleWindowExists());
    // (60000 - 2000) div 7000 + 1
    EXPECT_EQ(main.project().AdviceText, "[ 建议添加9张相片 ]");
}

TEST_F(TitleWindow, WithoutFilesTheFieldsAreEmptyAndTheStylesDefault) {
    title.setUp();
    for (int i = 0; i < TitleLineCount; ++i) EXPECT_EQ(title.lineText(i), "");
    EXPECT_EQ(title.styleTable()[3], LineStyleRow{});
    // Without files the display time is 15 s, and the advice text has blanks in place of a number.
    EXPECT_EQ(title.displaySeconds(), 15);
    EXPECT_EQ(main.project().AdviceText, "[ 建议添加  张相片 ]");
}

TEST_F(TitleWindow, TheBackgroundIsTheClipsFirstFrameElseTheFirstPhotoElseBlue) {
    title.setUp();
    title.open();
    EXPECT_TRUE(title.visible());
    EXPECT_FALSE(main.controls().WindowEnabled);
    ASSERT_EQ(title.preview().size(), QSize(352, 288));
    EXPECT_TRUE(pixelNear(title.preview(), 5, 5, Qt::blue, 0));
    title.cancel();

    const std::string photo = utf8FromPath(home / "p.png");
    test::writeBytes(home / "p.png",
                     test::encoded(test::halves(352, 288, Qt::red, Qt::green), "PNG"));
    main.project().Photos.push_back(
        {"1", "  " + photo + " ", "0", ""});  // blanks around are dropped
    title.open();
    EXPECT_TRUE(pixelNear(title.preview(), 5, 5, Qt::red));
    EXPECT_TRUE(pixelNear(title.preview(), 346, 5, Qt::green));
    title.cancel();

    main.project().SongDurationMs = 60000;
    dialogs.files.push_back({clip("clip-2s.mpg")});
    title.open();
    title.chooseTitleClip();
    // Once the clip is chosen, its first frame becomes the background, so the photo's red is gone.
    EXPECT_FALSE(pixelNear(title.preview(), 5, 5, Qt::red));
}

TEST_F(TitleWindow, AClipWhoseFirstFrameCannotBeReadShowsADarkCard) {
    test::writeBytes(home / "not-a-clip.avi", "text");
    writeTopInfoLines({"", "", "", "", utf8FromPath(home / "not-a-clip.avi"), ""});
    title.setUp();
    // An unreadable clip gets Seconds "0" and a black card.
    EXPECT_EQ(title.titleClip().Seconds, "0");
    title.open();
    EXPECT_TRUE(pixelNear(title.preview(), 5, 5, Qt::black, 0));
}

TEST_F(TitleWindow, TheCardIsCentredAndMovesOnceTheReferenceIsMeasuredInTheLastFont) {
    title.setUp();
    title.open();
    EXPECT_EQ(drawnRows(title.preview(), Qt::blue).first, -1);  // nothing to draw yet

    title.selectLine(0);
    title.setFontSize(10);
    dialogs.colours.push_back(rgbColour(255, 0, 0));
    title.chooseColour();
    title.setLineText(0, "L");
    // First drawing: the reference height in the new text object's own font.
    const int firstTop = card_layout::topY(referenceHeight());
    auto rows = drawnRows(title.preview(), Qt::blue);
    // The first row with ink must fall between 3 rows above and 8 rows below the predicted top.
    EXPECT_GE(rows.first, firstTop - 3);
    EXPECT_LE(rows.first, firstTop + 8);

    // Second drawing: measured in the title line's font, drawn just before.
    title.setLineText(0, "L");
    const int secondTop = card_layout::topY(referenceHeight("Arial", 10));
    // The two fonts must predict different tops, or the move would go unseen.
    ASSERT_NE(secondTop, firstTop);
    rows = drawnRows(title.preview(), Qt::blue);
    EXPECT_GE(rows.first, secondTop - 3);
    EXPECT_LE(rows.first, secondTop + 8);

    // Centred across the 352 pixels, in the chosen colour.
    int left = 352, right = -1, red = 0;
    for (int y = rows.first; y <= rows.second; ++y)
        for (int x = 0; x < 352; ++x) {
            if (pixelNear(title.preview(), x, y, Qt::blue, 0)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            red += pixelNear(title.preview(), x, y, Qt::red, 10);
        }
    // For a centred run, the left and right edges add up to about 351; for example, 170 and 181
    // give 351, within 6 pixels.
    EXPECT_NEAR(left + right, 351, 6);
    // More than five near-red pixels show that the chosen colour was used.
    EXPECT_GT(red, 5);
}

TEST_F(TitleWindow, AReferenceHeightTooTallForSixLinesDrawsNothing) {
    title.setUp();
    title.open();
    title.setFontSize(72);
    // At 72 points the reference is too tall for six lines, so topY is negative; this first text
    // is still drawn because it is measured in the earlier font.
    title.setLineText(0, "大");  // drawn: measured in the initial font
    EXPECT_NE(drawnRows(title.preview(), Qt::blue).first, -1);
    ASSERT_LT(card_layout::topY(referenceHeight("Arial", 72)), 0);
    title.setLineText(1, "小");  // now measured in 72 points
    EXPECT_EQ(drawnRows(title.preview(), Qt::blue).first, -1);
}

TEST_F(TitleWindow, StyleChangesWriteOnlyTheChangedFieldOfTheCurrentLine) {
    title.setUp();
    title.open();
    title.clickLineEdit(1);
    EXPECT_EQ(title.currentLine(), 1);
    title.setFontName("楷体_GB2312");
    title.setFontSize(99);                    // the spinner holds it at 72
    dialogs.colours.push_back(std::nullopt);  // "字体颜色：" cancelled
    title.chooseColour();
    dialogs.colours.push_back(rgbColour(1, 2, 3));
    title.chooseOutlineColour();

    const LineStyleRow defaults;
    // Only the fields that changed are written: font and "72", the default colour because that
    // dialog was cancelled, and the outline as the decimal value of rgbColour(1, 2, 3).
    EXPECT_EQ(title.styleTable()[1], (LineStyleRow{"楷体_GB2312", "72", defaults.Colour,
                                                   std::to_string(rgbColour(1, 2, 3))}));
    for (int other : {0, 2, 3}) EXPECT_EQ(title.styleTable()[size_t(other)], defaults) << other;

    title.selectLine(0);
    EXPECT_EQ(title.styleControls().FontName, "Arial");
    EXPECT_EQ(title.styleControls().FontSize, 28);
    title.clickLineEdit(1);
    EXPECT_EQ(title.styleControls().OutlineColour, rgbColour(1, 2, 3));
    EXPECT_EQ(title.card().Lines[1].FontSize, 72);
}

TEST_F(TitleWindow, ConfirmStoresTheFilesAndSwitchesTheCardOn) {
    title.setUp();
    title.open();
    title.setLineText(0, "青春之歌");
    title.setLineText(3, "献给妈妈");
    title.clickLineEdit(3);
    title.setFontSize(20);
    title.confirm();

    EXPECT_FALSE(title.visible());
    EXPECT_TRUE(main.controls().WindowEnabled);
    // The four lines are joined with two blanks each, so "A", "", "", "B" give A, six blanks, B;
    // an empty card gives six blanks alone.
    EXPECT_EQ(main.project().TitleSummary, "青春之歌      献给妈妈");
    EXPECT_EQ(readGbLinesAsUtf8(home / "temp" / "topinfo"),
              (Lines{"青春之歌", "", "", "献给妈妈", "", ""}));
    EXPECT_EQ(readGbLinesAsUtf8(home / "Lfontstyle")[3], "Arial @20 @16711680 @16777215 @");

    // "取消" afterwards switches the card off but keeps what was typed.
    title.open();
    // Cancel after a confirm clears the summary but keeps the text that was typed.
    title.cancel();
    EXPECT_EQ(main.project().TitleSummary, "");
    EXPECT_EQ(title.lineText(0), "青春之歌");
}

TEST_F(TitleWindow, ConfirmingAnEmptyCardWritesNoFile) {
    title.setUp();
    title.open();
    title.confirm();
    EXPECT_EQ(main.project().TitleSummary, "      ");
    // An empty card writes neither file.
    EXPECT_FALSE(fs::exists(home / "Lfontstyle"));
    EXPECT_FALSE(fs::exists(home / "temp" / "topinfo"));
}

TEST_F(TitleWindow, AStyleFileThatCannotBeWrittenIsReportedAndTheWindowStays) {
    // A folder lying where the style file should go makes the write fail: the message names the
    // file, the window stays open and no summary is set.
    fs::create_directories(home / "Lfontstyle");  // a folder where the file should go
    title.setUp();
    title.open();
    title.setLineText(0, "A");
    title.confirm();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].text.find("Lfontstyle"), std::string::npos);
    EXPECT_TRUE(title.visible());
    EXPECT_EQ(main.project().TitleSummary, "");
}

TEST_F(TitleWindow, ClipsAreRefusedWhenTheSongLeavesNoRoom) {
    // A 2 s title clip needs more than 2000 ms of song, and with a 3 s ending clip chosen first it
    // needs more than 5000 ms, so the equal lengths are refused.
    const struct {
        int32_t songMs;
        bool endingFirst;  // an ending clip of 3 s chosen before the title clip of 2 s
        bool titleAccepted;
    } cases[] = {{60000, false, true},
                 {2001, false, true},
                 {2000, false, false},
                 {5001, true, true},
                 {5000, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.songMs) + (c.endingFirst ? " with ending" : ""));
        // Each case gets a fresh window, so clips from earlier cases do not carry over, while the
        // main model and the dialogs are shared.
        TitleWindowModel window(main);
        window.setUp();
        window.open();
        main.project().SongDurationMs = c.songMs;
        dialogs.shown.clear();
        if (c.endingFirst) {
            dialogs.files.push_back({clip("clip-3s.avi")});
            window.chooseEndingClip();
            ASSERT_TRUE(window.endingClip().isSet());
        }
        dialogs.files.push_back({clip("clip-2s.mpg")});
        window.chooseTitleClip();
        EXPECT_EQ(window.titleClip().isSet(), c.titleAccepted);
        if (c.titleAccepted) {
            EXPECT_EQ(window.titleClip().Seconds, "2");
            EXPECT_EQ(window.titleClip().FramesPerSecond, "25");
            EXPECT_TRUE(dialogs.shown.empty());
        } else {
            // A refused clip empties every field, and TitleClipTooLong is the only message.
            EXPECT_EQ(window.titleClip().Seconds, "");  // all five fields emptied
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_EQ(dialogs.shown[0].text, TitleClipTooLong);
        }
        window.cancel();
    }
}

TEST_F(TitleWindow, TheEndingClipIsCheckedAgainstTheTitleClipOnly) {
    title.setUp();
    title.open();
    main.project().SongDurationMs = 4000;
    dialogs.files.push_back({clip("clip-2s.mpg")});
    title.chooseTitleClip();
    ASSERT_TRUE(title.titleClip().isSet());
    dialogs.files.push_back({clip("clip-3s.avi")});
    title.chooseEndingClip();  // 4000 - 2000 > 3000 fails
    EXPECT_FALSE(title.endingClip().isSet());
    EXPECT_EQ(dialogs.texts_shown(), std::vector<std::string>{EndingClipTooLong});
    EXPECT_TRUE(title.titleClip().isSet());  // not checked again

    ASSERT_EQ(dialogs.fileRequests.size(), 2u);
    // The chooser uses ClipFileFilter, starts in home/video and allows only one file.
    EXPECT_EQ(dialogs.fileRequests[0].filter, ClipFileFilter);
    EXPECT_EQ(dialogs.fileRequests[0].startFolder, utf8FromPath(home / "video"));
    EXPECT_FALSE(dialogs.fileRequests[0].multiple);

    title.chooseEndingClip();  // the dialog cancelled: nothing changes
    EXPECT_TRUE(title.titleClip().isSet());
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

}  // namespace
}  // namespace mtv
