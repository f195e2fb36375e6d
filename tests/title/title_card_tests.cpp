// The title card's files and the layout of its preview.
#include "base/text_lines.h"
#include "support/temp_folder.h"
#include "title/title_card.h"
#include "title/title_clips.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace mtv {
namespace {

TEST(TopInfo, KeepsTextsAndClipPathsInGbLines) {
    test::TempFolder temp;
    const TopInfo info{{"青春之歌", "王菲", "", "献给 @ 妈妈"}, "/video/片头.avi", ""};
    writeTopInfo(temp / "topinfo", info);
    EXPECT_EQ(readLines(temp / "topinfo").size(), 6u);
    EXPECT_EQ(test::readBytes(temp / "topinfo").substr(0, 10),
              "\xC7\xE0\xB4\xBA\xD6\xAE\xB8\xE8\r\n");
    const auto back = readTopInfo(temp / "topinfo");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Texts, info.Texts);
    EXPECT_EQ(back->TitleClipPath, info.TitleClipPath);
    EXPECT_EQ(back->EndingClipPath, "");
}

TEST(TopInfo, AShortFileReadsTheMissingLinesAsEmpty) {
    test::TempFolder temp;
    test::writeBytes(temp / "topinfo", "Title\r\nSinger");
    const auto info = readTopInfo(temp / "topinfo");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Texts[0], "Title");
    EXPECT_EQ(info->Texts[1], "Singer");
    EXPECT_EQ(info->Texts[3], "");
    EXPECT_EQ(info->EndingClipPath, "");
    EXPECT_FALSE(readTopInfo(temp / "missing"));
}

TEST(FontStyles, RowsKeepTheirFourFields) {
    test::TempFolder home;
    LineStyleTable rows;
    rows[1] = {"楷体_GB2312", "36", "255", "0"};
    writeFontStyles(home / "Lfontstyle", rows);
    EXPECT_EQ(readGbLinesAsUtf8(home / "Lfontstyle")[1], "楷体_GB2312 @36 @255 @0 @");
    EXPECT_EQ(readFontStyles(home / "Lfontstyle"), rows);
}

TEST(FontStyles, MissingOrGarbledFieldsTakeTheDefaults) {
    test::TempFolder home;
    test::writeBytes(home / "Lfontstyle",
                     "Arial @abc @-16777201 @ @\r\n @99 @255 @0 @\r\nTimes @5\r\n");
    const LineStyleTable rows = readFontStyles(home / "Lfontstyle");
    const LineStyleRow defaults;
    // Size not a number; a system colour (negative) is kept; empty outline.
    EXPECT_EQ(rows[0], (LineStyleRow{"Arial", "28", "-16777201", "16777215"}));
    // No face name; a size beyond the spinner is held at its top.
    EXPECT_EQ(rows[1], (LineStyleRow{"Arial", "72", "255", "0"}));
    // A field counts only when its separator follows.
    EXPECT_EQ(rows[2], (LineStyleRow{"Times", "28", "16711680", "16777215"}));
    // A fourth row that is not there.
    EXPECT_EQ(rows[3], defaults);
    EXPECT_EQ(readFontStyles(home / "missing")[0], defaults);
}

// A line break typed into a text or a font name never shifts the later lines.
TEST(TitleFiles, LineBreaksInFieldsBecomeBlanksAndTheFilesReloadInPlace) {
    test::TempFolder home;
    const TopInfo info{{"A\r\nB", "王\n菲", "", "注"}, "/clips/片头.avi", "/clips/end.avi"};
    writeTopInfo(home / "topinfo", info);
    const auto back = readTopInfo(home / "topinfo");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Texts, (std::array<std::string, 4>{"A B", "王 菲", "", "注"}));
    EXPECT_EQ(back->TitleClipPath, "/clips/片头.avi");
    EXPECT_EQ(back->EndingClipPath, "/clips/end.avi");

    LineStyleTable rows;
    rows[0].FontName = "Ari\r\nal";
    rows[1] = {"黑体", "40", "255", "0"};
    writeFontStyles(home / "Lfontstyle", rows);
    const LineStyleTable read = readFontStyles(home / "Lfontstyle");
    EXPECT_EQ(read[0].FontName, "Ari al");
    EXPECT_EQ(read[1], rows[1]);
    EXPECT_EQ(read[3], LineStyleRow{});
}

// A FIFO or a device in place of a card file reads as a missing file.
TEST(TitleFiles, AFileThatIsNoPlainFileReadsAsMissing) {
    test::TempFolder home;
    ASSERT_EQ(::mkfifo((home / "topinfo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", home / "Lfontstyle");
    EXPECT_FALSE(readTopInfo(home / "topinfo"));
    EXPECT_EQ(readFontStyles(home / "Lfontstyle"), LineStyleTable{});
    ASSERT_EQ(::mkfifo((home / "fifostyle").c_str(), 0600), 0);
    EXPECT_EQ(readFontStyles(home / "fifostyle"), LineStyleTable{});
}

TEST(TitleSummary, JoinsTheFourTextsWithTwoBlanks) {
    EXPECT_EQ(titleSummaryOf({"A", "B", "C", "D"}), "A  B  C  D");
    EXPECT_EQ(titleSummaryOf({"", "", "", ""}), "      ");
}

TEST(CardLayout, LinesStandBelowTheTitleByTheTitleSize) {
    const int top = card_layout::topY(32);
    EXPECT_EQ(top, 48);
    EXPECT_EQ(card_layout::lineY(0, top, 28), 48);
    EXPECT_EQ(card_layout::lineY(1, top, 28), 91);
    EXPECT_EQ(card_layout::lineY(2, top, 28), 119);
    EXPECT_EQ(card_layout::lineY(3, top, 28), 147);
    EXPECT_EQ(card_layout::topY(48), 0);
    EXPECT_LT(card_layout::topY(49), 0);  // no line fits
    EXPECT_EQ(card_layout::centredX(100), 126);
    EXPECT_EQ(card_layout::centredX(101), 126);  // 125.5: halves to even
    EXPECT_EQ(card_layout::centredX(103), 124);  // 124.5
}

TEST(ClipLengthCheck, TheSongMustLeaveRoomBesideTheOtherClip) {
    const struct {
        int32_t songMs;
        double otherSeconds, clipSeconds;
        bool accepted;
    } cases[] = {
        {60000, 0, 59.999, true},
        {60000, 0, 60, false},
        {60000, 20, 45, false},
        {60000, 20, 39.9, true},
        {60000, 0, 0, true},  // an unprobeable clip fits whenever the
                              // song leaves room
        {0, 0, 0, false},     // no song: no room at all
        {0, 0, 1.5, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clipLeavesRoom(c.songMs, c.otherSeconds, c.clipSeconds), c.accepted)
            << c.songMs << " " << c.otherSeconds << " " << c.clipSeconds;
}

}  // namespace
}  // namespace mtv
