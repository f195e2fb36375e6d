/*
 * Tests TLyricRW's parsing of one karaoke.add line and the helpers behind it. SplitText cuts the
 * text into as many pieces as there are durations, ChainWords and ScaleDurations turn the
 * durations into consecutive piece times within the line, and ParseLine measures every piece with
 * the bold lyric font. WordAt and SungWidth then map a time to the piece being sung and to the
 * width painted so far. Lines are built with kscLine from UTF-8 source text converted to GB, the
 * byte encoding the parser works on.
 */
#include "base/error.h"
#include "base/fonts.h"
#include "base/gb18030.h"
#include "lyrics/lyric_line.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace mtv {
namespace {

std::string gb(const std::string& utf8) { return utf8ToGb(utf8); }

// Builds one karaoke.add line with the exact quote-comma-blank layout the parser accepts; only the
// text is converted to GB.
std::string kscLine(const std::string& start, const std::string& end, const std::string& text,
                    const std::string& durations) {
    return "karaoke.add('" + start + "', '" + end + "', '" + gb(text) + "', '" + durations + "');";
}

struct Timing {
    int32_t start, end;
};

// Besides collecting the times, checks that every word's duration equals its end minus its start.
std::vector<Timing> timingsOf(const TLyricRW& line) {
    std::vector<Timing> out;
    for (const auto& w : line.Words) {
        EXPECT_EQ(w.EndMs - w.StartMs, w.DurationMs);
        out.push_back({w.StartMs, w.EndMs});
    }
    return out;
}

// The equality operator and PrintTo let EXPECT_EQ compare Timing vectors and print them on
// failure.
bool operator==(const Timing& a, const Timing& b) { return a.start == b.start && a.end == b.end; }
void PrintTo(const Timing& t, std::ostream* os) { *os << t.start << "-" << t.end; }

TEST(ParseLine, TimesThePieces) {
    // Durations summing to the line's 2000 ms are taken as milliseconds; 1,2,1 are weights
    // stretched to 500,1000,500; 30,50,100 stay milliseconds and end at 1180, before the line
    // does; zero weights share 1500 ms as 500 each; 1,1,1 over 1000 ms truncate to 333 each, so
    // the last piece ends at 999.
    const struct {
        const char* name;
        std::string line;
        std::vector<Timing> expected;
    } cases[] = {
        {"milliseconds",
         kscLine("00:10.500", "00:12.500", "[La ][La ][La ]", "500,700,800"),
         {{10500, 11000}, {11000, 11700}, {11700, 12500}}},
        {"weights",
         kscLine("00:01.000", "00:03.000", "[a][b][c]", "1,2,1"),
         {{1000, 1500}, {1500, 2500}, {2500, 3000}}},
        {"one small piece is not a weight",
         kscLine("00:01.000", "00:03.000", "[a][b][c]", "30,50,100"),
         {{1000, 1030}, {1030, 1080}, {1080, 1180}}},
        {"one piece spans the line",
         kscLine("00:01.000", "00:03.000", "[Hi]", "100"),
         {{1000, 3000}}},
        {"weights summing to 0 share the line",
         kscLine("00:01.000", "00:02.500", "我爱你", "0,0,0"),
         {{1000, 1500}, {1500, 2000}, {2000, 2500}}},
        {"weights truncate",
         kscLine("00:00.000", "00:01.000", "我爱你", "1,1,1"),
         {{0, 333}, {333, 666}, {666, 999}}},
        {"indented",
         "   \t" + kscLine("00:01.000", "00:02.000", "[a][b]", "500,500") + "  ",
         {{1000, 1500}, {1500, 2000}}},
    };
    for (const auto& c : cases) {
        TLyricRW line;
        ASSERT_TRUE(line.ParseLine(c.line)) << c.name;
        EXPECT_EQ(timingsOf(line), c.expected) << c.name;
        EXPECT_EQ(line.WordCount, int(c.expected.size())) << c.name;
    }
}

TEST(ParseLine, ReadsTheLineFields) {
    TLyricRW line;
    ASSERT_TRUE(
        line.ParseLine(kscLine("00:10.500", "00:12.500", "[La ][La ][La ]", "500,700,800")));
    EXPECT_EQ(line.StartMs, 10500);
    EXPECT_EQ(line.EndMs, 12500);
    EXPECT_EQ(line.DurationMs, 2000);
    // RawText keeps the brackets, DisplayText drops them, and Pieces holds each bracket's content.
    EXPECT_EQ(line.RawText, "[La ][La ][La ]");
    EXPECT_EQ(line.DisplayText, "La La La ");
    EXPECT_EQ(line.Pieces, (std::vector<std::string>{"La ", "La ", "La "}));
}

TEST(ParseLine, MeasuresWithTheBoldLyricFont) {
    TLyricRW line;
    line.SetFont("楷体_GB2312", 18, rgbColour(0, 0, 255));
    // Without brackets the six GB bytes split two at a time into three pieces: two characters and
    // "ab".
    ASSERT_TRUE(line.ParseLine(kscLine("00:01.000", "00:02.000", "我爱ab", "100,100,100")));
    const QFontMetrics metrics(projectFont("楷体_GB2312", 18, true));
    ASSERT_EQ(line.Pieces.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(line.Words[i].Width, metrics.horizontalAdvance(qStringFromGb(line.Pieces[i])));
        EXPECT_EQ(line.Words[i].Height, metrics.height());
    }
    // LineWidth is the advance of the whole string, measured at once rather than summed from the
    // pieces.
    EXPECT_EQ(line.LineWidth, metrics.horizontalAdvance(QStringLiteral("我爱ab")));
    EXPECT_EQ(line.LineHeight, metrics.height());
}

TEST(ParseLine, KeepsPositionPreviousLineAndLeadIn) {
    TLyricRW line;
    ASSERT_TRUE(line.ParseLine(kscLine("00:01.000", "00:02.000", "[a]", "100")));
    line.SetPosition(7, 9);
    line.KeepAsPrevious();
    line.SetLeadIn(true);
    // Re-parsing keeps the position, PrevText and LeadIn, but with lead-in set PrevEndMs returns
    // to 0.
    ASSERT_TRUE(line.ParseLine(kscLine("00:05.000", "00:06.000", "[bb][c]", "100,100")));
    EXPECT_EQ(line.X, 7);
    EXPECT_EQ(line.Y, 9);
    EXPECT_EQ(line.PrevText, "a");
    EXPECT_EQ(line.PrevEndMs, 0);  // the lead-in forgot it
    EXPECT_TRUE(line.LeadIn);
    EXPECT_EQ(line.DisplayText, "bbc");
}

TEST(ParseLine, RejectedAndFailedLinesLeaveTheObjectAsItWas) {
    TLyricRW line;
    ASSERT_TRUE(line.ParseLine(kscLine("00:01.000", "00:02.000", "[a][b]", "500,500")));
    // A line not in the expected form returns false; malformed numbers — a duration "5x", an empty
    // duration list, a bad time, a trailing comma — throw ConversionError.
    EXPECT_FALSE(line.ParseLine("karaoke.add(00:01.000, 00:02.000);"));
    EXPECT_FALSE(line.ParseLine(""));
    for (const std::string& bad : {kscLine("00:03.000", "00:04.000", "[c]", "5x"),
                                   kscLine("00:03.000", "00:04.000", "[c]", ""),
                                   kscLine("00:0x.000", "00:04.000", "[c]", "100"),
                                   kscLine("00:03.000", "00:04.000", "[c][d]", "100,")})
        EXPECT_THROW(line.ParseLine(bad), ConversionError) << bad;
    // After all of these the first line's values must still be there.
    EXPECT_EQ(line.DisplayText, "ab");
    EXPECT_EQ(line.StartMs, 1000);
    EXPECT_EQ(line.WordCount, 2);
}

TEST(ParseLine, SurvivesMalformedLines) {
    const std::string longText(100000, 'x');
    const std::string longDurations = [] {
        std::string d = "1";
        for (int i = 0; i < 20000; ++i) d += ",1";
        return d;
    }();
    const struct {
        const char* name;
        std::string line;
        bool accepted;
    } cases[] = {
        {"missing blanks after the commas", ".add('00:01.000','00:02.000','[a]','100');", false},
        {"nothing after the marker", ".add('", false},
        {"only a start", ".add('00:01.000', ", false},
        {"100 000 characters of text",
         kscLine("00:01.000", "00:02.000", "[" + longText + "]", "100"), true},
        {"20 001 pieces", kscLine("00:01.000", "00:02.000", longText, longDurations), true},
        {"negative durations", kscLine("00:01.000", "00:02.000", "[a][b]", "-5,5"), true},
        {"end before start", kscLine("00:05.000", "00:02.000", "[a][b]", "1,1"), true},
    };
    for (const auto& c : cases) {
        TLyricRW line;
        bool accepted = false;
        // ConversionError is counted as a rejection here; anything else thrown would fail the
        // test.
        try {
            accepted = line.ParseLine(c.line);
        } catch (const ConversionError&) {
        }
        EXPECT_EQ(accepted, c.accepted) << c.name;
        if (accepted) {
            // For every accepted line Words and Pieces hold exactly WordCount entries, and
            // SungWidth must run on it.
            EXPECT_EQ(line.Words.size(), size_t(line.WordCount)) << c.name;
            EXPECT_EQ(line.Pieces.size(), size_t(line.WordCount)) << c.name;
            line.SungWidth(line.StartMs + 1);
        }
    }
}

TEST(SplitText, DividesIntoExactlyTheCountedPieces) {
    // Pieces are bracket contents, or two-byte units where no brackets exist; each piece is cut to
    // 20 bytes, missing pieces become empty strings, and text beyond the count is dropped from
    // pieces and display alike, while a singer mark ending in ":" shows whole though its piece is
    // cut.
    const struct {
        const char* name;
        std::string text;
        int count;
        std::vector<std::string> pieces;
        std::string display;
    } cases[] = {
        {"brackets with blanks", "[La ][la ]", 2, {"La ", "la "}, "La la "},
        {"brackets", "[I][love][you]", 3, {"I", "love", "you"}, "Iloveyou"},
        {"text outside brackets is not shown", "x[I]y[me]z", 2, {"I", "me"}, "Ime"},
        {"a piece cut to 20 bytes",
         "[abcdefghijklmnopqrstuvwxyz][b]",
         2,
         {"abcdefghijklmnopqrst", "b"},
         "abcdefghijklmnopqrstb"},
        {"fewer pieces than counted", "[a]", 3, {"a", "", ""}, "a"},
        {"more text than counted", "[a][b][c]", 2, {"a", "b"}, "ab"},
        {"characters", gb("我爱你"), 3, {gb("我"), gb("爱"), gb("你")}, gb("我爱你")},
        {"characters beyond the count are dropped",
         gb("我爱你"),
         2,
         {gb("我"), gb("爱")},
         gb("我爱")},
        {"too few characters", gb("我"), 3, {gb("我"), "", ""}, gb("我")},
        {"singer mark in brackets",
         gb("[男:]我爱"),
         3,
         {gb("男:"), gb("我"), gb("爱")},
         gb("男:我爱")},
        {"singer mark in parentheses",
         gb("(女:)你好"),
         3,
         {gb("女:"), gb("你"), gb("好")},
         gb("女:你好")},
        {"a long singer mark shows whole, its piece cut",
         "[ABCDEFGHIJKLMNOPQRSTUVWXYZ:]" + gb("我"),
         2,
         {"ABCDEFGHIJKLMNOPQRST", gb("我")},
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ:" + gb("我")},
        {"a single-byte character shifts the split",
         gb("a我b"),
         2,
         {"a" + gb("我").substr(0, 1), gb("我").substr(1) + "b"},
         gb("a我b")},
    };
    for (const auto& c : cases) {
        const SplitResult split = SplitText(c.text, c.count);
        EXPECT_EQ(split.Pieces, c.pieces) << c.name;
        EXPECT_EQ(split.DisplayText, c.display) << c.name;
    }
}

TEST(SplitText, NeverTakesTheSecondByteOfACharacterForABracket) {
    // 0x81 0x5D is one double-byte character whose second byte is "]".
    const std::string character = "\x81\x5D";
    // The bracket scan must step over a whole double-byte character, so the "]" inside it is not
    // taken as the piece's end.
    const SplitResult split = SplitText("[" + character + "a][b]", 2);
    EXPECT_EQ(split.Pieces, (std::vector<std::string>{character + "a", "b"}));
}

TEST(ScaleDurations, LeavesMillisecondsAndStretchesWeights) {
    const struct {
        std::vector<int32_t> durations;
        int32_t lineMs;
        std::vector<int32_t> expected;
    } cases[] = {
        {{500, 700, 800}, 2000, {500, 700, 800}},
        {{1, 2, 1}, 2000, {500, 1000, 500}},
        {{30, 50, 100}, 2000, {30, 50, 100}},
        {{39, 39, 400}, 2000, {163, 163, 1673}},  // all but one small: weights
        {{100}, 2000, {2000}},
        {{0, 0}, 1001, {500, 500}},
        {{5, -5}, 1000, {500, 500}},
        {{-1, -1}, 1000, {500, 500}},
    };
    for (const auto& c : cases) {
        std::vector<LyricWord> words;
        // Only the third field, the duration, is set; ChainWords then gives the words start times
        // from 1000, and scaling must keep the first start at 1000.
        for (int32_t d : c.durations) words.push_back({0, 0, d, 0, 0});
        ChainWords(words, 1000);
        ScaleDurations(words, 1000, c.lineMs);
        std::vector<int32_t> got;
        for (const auto& w : words) got.push_back(w.DurationMs);
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(words.front().StartMs, 1000);
    }
}

class SungWidthTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Pieces 1000-1400, 1400-2000 and an instant piece at 2000; the line
        // itself ends at 3000.
        ASSERT_TRUE(line.ParseLine(kscLine("00:01.000", "00:03.000", "[ab][cde][f]", "400,600,0")));
        // Durations 400,600,0 are milliseconds here, so the pieces end at 2000 while the line runs
        // to 3000.
        w0 = line.Words[0].Width;
        w1 = line.Words[1].Width;
        w2 = line.Words[2].Width;
        ASSERT_GT(w1, 0);
    }
    TLyricRW line;
    int32_t w0 = 0, w1 = 0, w2 = 0;
};

TEST_F(SungWidthTest, SweepsPieceByPiece) {
    const int32_t all = line.LineWidth;
    const struct {
        int32_t t;
        int index;
        int32_t offset;
        int32_t width;
    } cases[] = {
        {999, -1, 0, all},  // before the line
        {1000, 0, 0, 0},
        {1200, 0, 200, w0 * 200 / 400},
        {1400, 0, 400, w0},  // a boundary belongs to the earlier piece, complete
        {1700, 1, 300, w0 + w1 * 300 / 600},
        {2000, 1, 600, w0 + w1},
        {2500, -1, 0, all},  // after the last piece
        {3000, -1, 0, all},
    };
    for (const auto& c : cases) {
        const WordPosition at = line.WordAt(c.t);
        EXPECT_EQ(at.index, c.index) << c.t;
        EXPECT_EQ(at.offsetMs, c.offset) << c.t;
        EXPECT_EQ(line.SungWidth(c.t), c.width) << c.t;
    }
}

TEST_F(SungWidthTest, AnInstantPieceAtItsStartIsComplete) {
    // Shift the instant piece so that it is the first one found at its time.
    line.Words[1].EndMs = 1999;
    EXPECT_EQ(line.WordAt(2000).index, 2);
    // With piece 1 ending at 1999, 2000 falls to the zero-length piece 2, which counts as
    // complete, so its width w2 is added.
    EXPECT_EQ(line.SungWidth(2000), w0 + w1 + w2);
}

}  // namespace
}  // namespace mtv
