/*
 * Drives LyricSequencer through whole songs and records what it asks to draw at each time step.
 * The fixture writes the lyric file into a TempFolder, starts the sequencer with a row count and
 * display mode, and steps it on a 320×240 picture; the drawing listener logs each drawing with its
 * text and place. Tests compare the logs with placements computed from the measured lines, and
 * check KscLineIndex, GapParity and LeadIn as lines pass. LrcSequencerTest steps .lrc files
 * without a picture and reads back the row text.
 */
#include "base/error.h"
#include "base/gb18030.h"
#include "lyrics/lyric_sequencer.h"
#include "support/temp_folder.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace mtv {
namespace {

using test::TempFolder;
using test::writeBytes;

constexpr int W = 320, H = 240;

// Every karaoke line has two pieces of equal weight.
std::string kscLine(const std::string& start, const std::string& end, const std::string& text) {
    return "karaoke.add('" + start + "', '" + end + "', '" + text + "', '1,1');\r\n";
}

// Lines 0-2 close together, a pause of 23 s, then lines 3 and 4.
const std::string Song =
    "karaoke := CreateKaraokeObject;\r\n" + kscLine("00:01.000", "00:03.000", "[a0][a0]") +
    kscLine("00:03.000", "00:05.000", "[b1][b1]") + kscLine("00:05.500", "00:07.000", "[c2][c2]") +
    kscLine("00:30.000", "00:32.000", "[d3][d3]") + kscLine("00:32.500", "00:34.000", "[e4][e4]");

struct Drawn {
    LyricDrawing drawing;
    std::string text;
    int x, y;

    // Drawings compare by kind, text and position, so a test can match a whole step's log at once.
    bool operator==(const Drawn&) const = default;
};

void PrintTo(const Drawn& d, std::ostream* os) {
    // Names are looked up by the drawing's integer value, so their order has to follow
    // LyricDrawing.
    static const char* names[] = {"Sung", "OtherPrevious", "OtherNext", "Upcoming", "PreviousKept"};
    *os << names[int(d.drawing)] << "(" << d.text << " @" << d.x << "," << d.y << ")";
}

class SequencerTest : public ::testing::Test {
protected:
    // style and adjust are declared before sequencer, so they exist when it is built; later
    // changes to them, including after LyricStart, still reach it.
    SequencerTest() : sequencer(style, adjust) {
        style.FontName = "Arial";
        style.FontSize = 18;
        sequencer.setDrawingListener([this](const TLyricRW& line, LyricDrawing drawing) {
            // For a kept previous line the listener logs PrevText and the previous position
            // instead of the current line's.
            const bool previous = drawing == LyricDrawing::PreviousKept;
            drawn.push_back({drawing, gbToUtf8(previous ? line.PrevText : line.DisplayText),
                             previous ? line.PrevX : line.X, previous ? line.PrevY : line.Y});
        });
    }

    std::string write(const std::string& name, const std::string& text) {
        writeBytes(folder / name, text);
        return (folder / name).string();
    }

    void start(const std::string& text, int rows, int mode = 3) {
        // Any row count other than 1 maps to index 0; each call rewrites song.ksc and starts over.
        style.RowsIndex = rows == 1 ? 1 : 0;
        style.DisplayModeIndex = mode - 1;
        sequencer.LyricStart(write("song.ksc", text), W, H);
    }

    // The drawings of one step.
    std::vector<Drawn> step(int32_t t) {
        // Each step starts with an empty log and a fresh picture, so the result holds only this
        // step's drawings.
        drawn.clear();
        QImage image(W, H, QImage::Format_RGB32);
        QPainter canvas(&image);
        sequencer.LyricStep(t, &canvas, W, H, LyricSequencer::PreviewEarlySwitchMs);
        return drawn;
    }

    // Steps every 10 ms from `from` up to `to` (exclusive).
    void run(int32_t from, int32_t to) {
        for (int32_t t = from; t < to; t += 10) step(t);
    }

    // The placements, computed from the measured lines.
    Drawn oneRow(LyricDrawing d, const TLyricRW& line) const {
        // Centred, a half to the even neighbour.
        return {d, gbToUtf8(line.DisplayText), int(std::lrint((W - line.LineWidth) / 2.0)),
                H - line.LineHeight - style.VerticalOffset};
    }
    int upperY(const TLyricRW& line) const {
        // The upper row sits one line height plus 5 pixels above the lower one.
        return H - 2 * line.LineHeight - style.VerticalOffset - 5;
    }
    int lowerY() const { return H - sequencer.CurrentLine.LineHeight - style.VerticalOffset; }

    TempFolder folder;
    LyricStyle style;
    int32_t adjust = 0;
    LyricSequencer sequencer;
    std::vector<Drawn> drawn;
};

TEST_F(SequencerTest, OneRowSweepsEachLineUntil100MsAfterItsEnd) {
    start(Song, 1);
    const TLyricRW& line = sequencer.CurrentLine;
    EXPECT_EQ(
        step(500),
        (std::vector<Drawn>{oneRow(LyricDrawing::Upcoming, line)}));  // the first line's lead-in
    EXPECT_EQ(step(1000), (std::vector<Drawn>{oneRow(LyricDrawing::SungLine, line),
                                              oneRow(LyricDrawing::Upcoming, line)}));
    EXPECT_EQ(step(3050), (std::vector<Drawn>{oneRow(LyricDrawing::SungLine, line)}));
    EXPECT_EQ(step(3100).size(), 1u);
    EXPECT_TRUE(step(3110).empty());  // moves to line 1 without sweeping it
    EXPECT_EQ(sequencer.KscLineIndex, 1);
    EXPECT_FALSE(line.LeadIn);
    EXPECT_EQ(step(3120), (std::vector<Drawn>{oneRow(LyricDrawing::SungLine, line)}));
    EXPECT_EQ(gbToUtf8(line.DisplayText), "b1b1");
}

TEST_F(SequencerTest, OneRowShowsTheLineAfterALongPauseUnsungWithoutDots) {
    start(Song, 1);
    run(0, 7200);
    ASSERT_EQ(sequencer.KscLineIndex, 3);
    EXPECT_TRUE(step(26990).empty());
    // The line after the pause appears 3000 ms before its start, unsung, and without lead-in dots.
    EXPECT_EQ(step(27000),
              (std::vector<Drawn>{oneRow(LyricDrawing::Upcoming, sequencer.CurrentLine)}));
    EXPECT_FALSE(sequencer.CurrentLine.LeadIn);
}

TEST_F(SequencerTest, TwoRowsAlternateBetweenTheSlots) {
    start(Song, 2);
    const TLyricRW &current = sequencer.CurrentLine, &companion = sequencer.CompanionLine;
    EXPECT_EQ(current.X, style.HorizontalOffset);
    EXPECT_EQ(current.Y, upperY(current));
    EXPECT_EQ(companion.X, W - companion.LineWidth - style.HorizontalOffset);
    EXPECT_EQ(companion.Y, lowerY());

    run(0, 3120);
    ASSERT_EQ(sequencer.KscLineIndex, 1);
    const Drawn line0Upper{LyricDrawing::OtherRowPrevious, "a0a0", style.HorizontalOffset,
                           upperY(current)};
    const Drawn line1Lower{LyricDrawing::SungLine, "b1b1",
                           W - current.LineWidth - style.HorizontalOffset, lowerY()};
    // First half of line 1: line 0 fully coloured above; from its middle on, line 2 to come.
    EXPECT_EQ(step(3500), (std::vector<Drawn>{line1Lower, line0Upper}));
    const std::vector<Drawn> secondHalf = step(4000);
    ASSERT_EQ(secondHalf.size(), 2u);
    EXPECT_EQ(secondHalf[1].drawing, LyricDrawing::OtherRowNext);
    EXPECT_EQ(secondHalf[1].text, "c2c2");
    EXPECT_EQ(secondHalf[1].y, upperY(companion));
}

TEST_F(SequencerTest, TwoRowsKeepTheSungLineDuringAShortPause) {
    start(Song, 2);
    run(0, 5120);  // line 1 ends at 5000; line 2 starts at 5500
    ASSERT_EQ(sequencer.KscLineIndex, 2);
    const std::vector<Drawn> pause = step(5200);
    ASSERT_EQ(pause.size(), 2u);
    EXPECT_EQ(pause[0].drawing, LyricDrawing::Upcoming);
    EXPECT_EQ(pause[0].text, "c2c2");
    EXPECT_EQ(pause[1].drawing, LyricDrawing::PreviousKept);
    EXPECT_EQ(pause[1].text, "b1b1");
    EXPECT_EQ(pause[1].y, lowerY());
}

TEST_F(SequencerTest, ALongPauseInTwoRowsBringsTheLeadInBack) {
    start(Song, 2);
    run(0, 5600);
    // Line 3 lies far ahead of line 2: its parity is remembered and the other
    // row stays empty.
    EXPECT_EQ(step(5600).size(), 1u);
    EXPECT_EQ(sequencer.GapParity, 0);
    run(5610, 7200);
    ASSERT_EQ(sequencer.KscLineIndex, 3);
    EXPECT_TRUE(sequencer.CurrentLine.LeadIn);
    EXPECT_TRUE(step(26990).empty());
    const std::vector<Drawn> leadIn = step(27000);
    ASSERT_EQ(leadIn.size(), 1u);
    EXPECT_EQ(leadIn[0].drawing, LyricDrawing::Upcoming);
    EXPECT_EQ(leadIn[0].text, "d3d3");
    // While the parity is set, the first half of line 3 shows line 4, not line 2.
    const std::vector<Drawn> firstHalf = step(30100);
    ASSERT_EQ(firstHalf.size(), 2u);
    EXPECT_EQ(firstHalf[1].drawing, LyricDrawing::OtherRowNext);
    EXPECT_EQ(firstHalf[1].text, "e4e4");
    run(30110, 32120);
    EXPECT_EQ(sequencer.KscLineIndex, 4);
    EXPECT_EQ(sequencer.GapParity, -1);
    EXPECT_EQ(step(33000).size(), 1u);  // the last line: nothing in the other row
    run(33010, 34200);
    EXPECT_EQ(sequencer.KscLineIndex, 5);
    EXPECT_TRUE(step(34300).empty());
}

TEST_F(SequencerTest, APauseOfExactly18SecondsDiffersByRows) {
    const std::string text =
        kscLine("00:01.000", "00:02.000", "[x][x]") + kscLine("00:20.000", "00:21.000", "[y][y]");
    start(text, 1);
    run(0, 2120);
    EXPECT_TRUE(step(16990).empty());
    EXPECT_EQ(step(17000).size(), 1u);  // 18 000 is enough for one row

    start(text, 2);
    run(0, 2120);
    ASSERT_EQ(sequencer.KscLineIndex, 1);
    EXPECT_FALSE(sequencer.CurrentLine.LeadIn);  // two rows need more than 18 000
    // With two rows the same pause keeps the sung line, logged second as PreviousKept.
    const std::vector<Drawn> pause = step(2120);
    ASSERT_EQ(pause.size(), 2u);
    EXPECT_EQ(pause[1].drawing, LyricDrawing::PreviousKept);
}

TEST_F(SequencerTest, ModesDifferInHowLongTheLeadInLineWaits) {
    // Modes 1 and 2 keep the lead-in line up to 100 ms into it; mode 3 stops at its start.
    for (int mode : {1, 2, 3}) {
        start(Song, 2, mode);
        const std::vector<Drawn> at = step(1050);
        const bool upcoming = std::any_of(at.begin(), at.end(), [](const Drawn& d) {
            return d.drawing == LyricDrawing::Upcoming;
        });
        EXPECT_EQ(upcoming, mode != 3) << mode;
    }
}

TEST_F(SequencerTest, RowsChangeReplacesTheLines) {
    start(Song, 2);
    run(0, 3500);
    sequencer.ChangeRows(1);
    EXPECT_EQ(sequencer.RowsInUse, 1);
    EXPECT_EQ(step(3600),
              (std::vector<Drawn>{oneRow(LyricDrawing::SungLine, sequencer.CurrentLine)}));
    sequencer.ChangeRows(2);
    EXPECT_EQ(sequencer.CurrentLine.X,
              W - sequencer.CurrentLine.LineWidth - style.HorizontalOffset);
    EXPECT_EQ(sequencer.CompanionLine.Y, upperY(sequencer.CompanionLine));
}

TEST_F(SequencerTest, BadKaraokeLinesAreSkippedOneStepAtATime) {
    const std::string text = kscLine("00:01.000", "00:02.000", "[x][x]") +
                             "karaoke.add(rejected);\r\n" +
                             "karaoke.add('00:03.000', '00:04.000', '[z]', 'bad');\r\n" +
                             kscLine("00:05.000", "00:06.000", "[w][w]");
    start(text, 1);
    run(0, 2120);
    ASSERT_EQ(sequencer.KscLineIndex, 1);  // the rejected line kept line 0's data
    try {
        step(2120);
        ADD_FAILURE() << "a malformed duration went unnoticed";
    } catch (const ConversionError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "歌词文件" + quotedText((folder / "song.ksc").string()) +
                      "第3行“karaoke.add('00:03.000', '00:04.000', '[z]', 'bad');”有误："
                      "“bad”不是有效的整数");
    }
    ASSERT_EQ(sequencer.KscLineIndex, 2);
    step(2130);
    EXPECT_EQ(sequencer.KscLineIndex, 3);
    EXPECT_EQ(gbToUtf8(sequencer.CurrentLine.DisplayText), "ww");
}

TEST_F(SequencerTest, NothingToShowIsNoFailure) {
    for (int rows : {1, 2}) {
        start("no karaoke here\r\n", rows);
        EXPECT_TRUE(sequencer.KscLines.empty());
        // A file without karaoke lines gives an empty list and steps that draw nothing and throw
        // nothing.
        EXPECT_TRUE(step(1000).empty());
    }
    start(Song, 2);
    drawn.clear();
    // Without a painter nothing is drawn and the index does not advance.
    sequencer.LyricStep(1000, nullptr, W, H, 0);  // no picture: the lines wait
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(sequencer.KscLineIndex, 0);
}

class LrcSequencerTest : public SequencerTest {
protected:
    void startLrc(const std::string& text) { sequencer.LyricStart(write("song.lrc", text), W, H); }

    std::string stepLrc(int32_t t, int earlySwitch) {
        return sequencer.LyricStep(t, nullptr, W, H, earlySwitch).lrcText.value_or("<none>");
    }
};

TEST_F(LrcSequencerTest, TheCursorPassesOneRowPerStep) {
    // Rows at 1000, 2000, 2010 and 5000: before the first row the first is shown; a row takes over
    // only once t passes its time, and the early switch moves that earlier, so 4601 + 400 passes
    // 5000.
    startLrc("[00:01.00]one\n[00:02.00]two\n[00:02.01]three\n[00:05.00]four\n");
    EXPECT_EQ(sequencer.LyricKind, LyricKindLrc);
    EXPECT_EQ(sequencer.LrcCursor, 0);
    const struct {
        int32_t t;
        int early;
        const char* text;
    } steps[] = {
        {0, 0, "one"},      {2000, 0, "one"},    {2001, 0, "two"},
        {2050, 0, "three"},  // one row per step
        {4600, 0, "three"}, {4601, 400, "four"}, {9000, 0, "four"},
    };
    for (const auto& s : steps) EXPECT_EQ(stepLrc(s.t, s.early), s.text) << s.t;
}

TEST_F(LrcSequencerTest, TheAdjustmentMovesTheSwitch) {
    startLrc("[00:01.00]one\n[00:02.00]two\n");
    adjust = -100;  // t = clock + 100 is compared with the next time - 100
    EXPECT_EQ(stepLrc(1900, 0), "one");
    EXPECT_EQ(stepLrc(1901, 0), "two");
}

TEST_F(LrcSequencerTest, FileTagsOfTheWebDoNotEndTheLastLine) {
    startLrc("[au:Writer]\n[length: 01:10]\n[00:58.00]one\n[01:04.29]last line\n");
    EXPECT_EQ(stepLrc(58500, 0), "one");
    // Tag lines such as author and length are not rows, so the last line stays through 70 000 even
    // with an early switch of 400.
    for (int32_t t : {64300, 64340, 64380, 70000}) EXPECT_EQ(stepLrc(t, 400), "last line") << t;
}

TEST_F(LrcSequencerTest, EmptyAndMissingFiles) {
    startLrc("[ti:only tags]\n");
    // A file with only tags has no rows, the cursor is −1 and no text is given.
    EXPECT_EQ(sequencer.LrcCursor, -1);
    EXPECT_EQ(stepLrc(1000, 0), "<none>");

    startLrc("[00:01.00]kept\n");
    // A failed start on a missing file throws and leaves the table loaded before; only
    // ClearLrcTable empties it.
    EXPECT_THROW(sequencer.LyricStart((folder / "gone.lrc").string(), W, H), Error);
    EXPECT_EQ(sequencer.LrcTable.size(), 1u);
    sequencer.ClearLrcTable();
    EXPECT_EQ(stepLrc(1000, 0), "<none>");
}

}  // namespace
}  // namespace mtv
