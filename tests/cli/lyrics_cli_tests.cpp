// `mtvmaker lyrics` as a user runs it.
#include "base/gb18030.h"
#include "base/terminal_text.h"
#include "cli/cli_runner.h"
#include "support/temp_folder.h"

#include <QImage>
#include <QJsonArray>
#include <gtest/gtest.h>

namespace mtv {
namespace {

using test::runCli;

// Each test gets its own TempFolder, and write() stores the lyric text GB18030-encoded through
// utf8ToGb, so the command reads the bytes a lyric file on disk would hold.
class LyricsCommandTest : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& utf8Text) {
        test::writeBytes(folder / name, utf8ToGb(utf8Text));
        return (folder / name).string();
    }
    test::TempFolder folder;
};

// Four lines with CRLF endings: a header, then two well-formed add calls with a broken one between
// them. The first call marks its words with brackets and gives one number per word. The last call
// has no brackets, so each character becomes a piece and 1,1,2 are weights over its 3500 to 5000
// ms.
const char* const Ksc =
    "karaoke := CreateKaraokeObject;\r\n"
    "karaoke.add('00:01.000', '00:03.000', '[Hello ][world ]', '500,1500');\r\n"
    "karaoke.add(not a line);\r\n"
    "karaoke.add('00:03.500', '00:05.000', '我爱你', '1,1,2');\r\n";

TEST_F(LyricsCommandTest, PrintsTheKscLines) {
    const auto r = runCli({"lyrics", write("a.ksc", Ksc), "--font", "Arial", "--size", "24"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const QJsonArray lines = r.json()["Lines"].toArray();
    // Only the three add calls are listed, and the header is not. The broken call is kept as an
    // unparsed entry instead of failing the command.
    ASSERT_EQ(lines.size(), 3);
    const QJsonObject first = lines[0].toObject();
    // Line is the 1-based line number in the file, so the first add call, after the header, is 2.
    EXPECT_EQ(first["Line"].toInt(), 2);
    EXPECT_EQ(first["DisplayText"].toString(), "Hello world ");
    // The second word starts after the first word's 500 ms: 1000 + 500 = 1500.
    EXPECT_EQ(first["Words"].toArray()[1].toObject()["StartMs"].toInt(), 1500);
    EXPECT_GT(first["LineWidth"].toInt(), first["Words"].toArray()[0].toObject()["Width"].toInt());
    // With true as the default, a missing Parsed key also fails this check.
    EXPECT_FALSE(lines[1].toObject()["Parsed"].toBool(true));
    const QJsonObject third = lines[2].toObject();
    EXPECT_EQ(third["DisplayText"].toString(), QString::fromUtf8("我爱你"));
    EXPECT_EQ(third["Pieces"].toArray()[2].toString(), QString::fromUtf8("你"));
    EXPECT_EQ(third["Words"].toArray()[2].toObject()["DurationMs"].toInt(),
              750);  // weights 1,1,2 over 1500 ms
}

// Both time tags on one line give a row each, sorted by time. The offset is subtracted, so
// 00:01.00 with offset -500 gives 1000 - (-500) = 1500 ms.
TEST_F(LyricsCommandTest, PrintsTheLrcRows) {
    const auto r = runCli({"lyrics", write("a.lrc", "[offset:-500]\n[00:02.00][00:01.00]歌\n")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.json()["Offset"].toInt(), -500);
    const QJsonArray rows = r.json()["Rows"].toArray();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toObject()["Tag"].toString(), "00:01.00");
    EXPECT_EQ(rows[0].toObject()["TimeMs"].toInt(), 1500);
    EXPECT_EQ(rows[1].toObject()["Text"].toString(), QString::fromUtf8("歌"));
}

TEST_F(LyricsCommandTest, RendersOneMomentOfTheVideo) {
    const std::string ksc = write("a.ksc", Ksc), png = (folder / "out.png").string();
    // At 2 s the first add line (1000 to 3000 ms) is under way, so the one row drawn is a
    // SungLine.
    const auto r = runCli(
        {"lyrics", ksc, "--render", "--at", "2", "--size", "352x288", "--rows", "1", "--out", png});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.json()["Frames"].toInt(), 51);
    EXPECT_EQ(r.json()["LyricTimeMs"].toInt(), 2000);
    const QJsonArray drawn = r.json()["Drawn"].toArray();
    ASSERT_EQ(drawn.size(), 1);
    EXPECT_EQ(drawn[0].toObject()["Drawing"].toString(), "SungLine");
    const QImage image(QString::fromStdString(png));
    ASSERT_EQ(image.size(), QSize(352, 288));
    EXPECT_EQ(image.pixel(5, 5), qRgb(0, 155, 255));  // a new project's background
    // A pixel just inside the drawn line, 30 px above the bottom, must differ from the background,
    // so something was painted there.
    EXPECT_NE(image.pixel(5, 5), image.pixel(drawn[0].toObject()["X"].toInt() + 2, 288 - 30));

    // --adjust moves lyric time away from video time: here 0.4 s of video maps to 100 ms of lyric
    // time.
    const auto adjusted = runCli({"lyrics", ksc, "--render", "--at", "0.4", "--size", "352x288",
                                  "--adjust", "500", "--out", png});
    ASSERT_EQ(adjusted.exitCode, 0) << adjusted.err;
    EXPECT_EQ(adjusted.json()["LyricTimeMs"].toInt(), 100);

    const auto lrc = runCli({"lyrics", write("a.lrc", "[00:01.00]一\n[00:02.00]二\n"), "--render",
                             "--at", "1.64", "--size", "320x240", "--out", png});
    ASSERT_EQ(lrc.exitCode, 0) << lrc.err;
    // The second row's tag is 2000 ms, and 2000 - 400 = 1600, so 1640 is already past the switch.
    EXPECT_EQ(lrc.json()["LrcText"].toString(),
              QString::fromUtf8("二"));  // the generator switches 400 ms early
}

// Well-formed UTF-8 without a control character other than the line feed.
bool terminalSafe(const std::string& output) {
    for (size_t i = 0; i < output.size();) {
        const auto c = utf8CharAt(output, i);
        // utf8CharAt yields nothing on a malformed sequence, which fails the check just as a
        // control character other than the line feed does.
        if (!c || (isControlCharacter(c->code) && c->code != '\n')) return false;
        i += c->length;
    }
    return true;
}

TEST_F(LyricsCommandTest, BytesThatAreNotTextNeverReachTheTerminalRaw) {
    // ESC, DEL, a C1 control (U+009B, taken by some terminals as ESC [) and
    // bytes that are no GB18030.
    const std::string garbled = "\x1b[2J\x7f" + utf8ToGb("\xC2\x9B") + "\x80\xFF";
    // writeBytes is called directly so the raw and invalid bytes are not re-encoded by write().
    test::writeBytes(folder / "raw.lrc", "[00:01.00]a" + garbled + "b\n");
    const auto rows = runCli({"lyrics", (folder / "raw.lrc").string()});
    ASSERT_EQ(rows.exitCode, 0) << rows.err;
    EXPECT_TRUE(terminalSafe(rows.out)) << rows.out;
    const QString text = rows.json()["Rows"].toArray()[0].toObject()["Text"].toString();
    // The control characters survive in the decoded text. Since the output passed the check above,
    // they must reach the terminal only in escaped form.
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("a\x1b[2J\x7f\xC2\x9B"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith("b"));

    test::writeBytes(folder / "bad.lrc", "[0a:01.00]" + garbled + "\n");
    const auto bad = runCli({"lyrics", (folder / "bad.lrc").string()});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("第1行"), std::string::npos) << bad.err;
    EXPECT_TRUE(terminalSafe(bad.err)) << bad.err;
}

TEST_F(LyricsCommandTest, ReportsBadInputClearly) {
    const std::string ksc = write("a.ksc", Ksc);
    // A path that exists but is no regular file.
    std::filesystem::create_symlink("/dev/zero", folder / "zero.lrc");
    // Exit code 1 marks a file or content problem and 2 a usage problem. Without --render, --size
    // is the font size (10 to 72); with it, --size is a WxH video size.
    const struct {
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    } cases[] = {
        {{"lyrics", write("b.ksc", "karaoke.add('00:01.000', '00:02.000', '[a]', '1x');\r\n")},
         1,
         "第1行“karaoke.add('00:01.000', '00:02.000', '[a]', '1x');”有误：“1x”不是有效的整数"},
        {{"lyrics", write("b.lrc", "[00:01.00]a\n[0a:02.00]b\n")}, 1, "第2行"},
        {{"lyrics", (folder / "none.lrc").string()}, 1, "无法打开文件"},
        {{"lyrics", (folder / "zero.lrc").string()}, 1, "不是普通文件"},
        {{"lyrics", write("a.txt", "")}, 2, "FILE 须为 .lrc 或 .ksc 文件"},
        {{"lyrics", ksc, "--size", "9"}, 2, "字号须为 10 到 72"},
        {{"lyrics", ksc, "--at", "1"}, 2, "--at 需要 --render"},
        {{"lyrics", ksc, "--render", "--size", "10x10"}, 2, "--at SECONDS"},
        {{"lyrics", ksc, "--render", "--at", "1"}, 2, "--size WxH"},
        {{"lyrics", ksc, "--render", "--at", "1", "--size", "0x10"}, 2, "--size WxH"},
        {{"lyrics", ksc, "--render", "--at", "1", "--size", "10x10", "--rows", "3"}, 2, "--rows"},
        {{"lyrics", ksc, "--render", "--at", "1", "--size", "10x10", "--mode", "0"}, 2, "--mode"},
        {{"lyrics", ksc, "--render", "--at", "1", "--size", "10x10", "--adjust", "x"},
         2,
         "--adjust"},
    };
    for (const auto& c : cases) {
        const auto r = runCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace mtv
