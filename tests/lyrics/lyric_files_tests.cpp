/*
 * Tests lyric file handling: choosing the lyric kind from a path's extension, converting file text
 * in any common encoding to GB bytes, reading karaoke lines from a .ksc file and rows from a .lrc
 * file, and refusing paths that are pipes or devices. Each test works in its own TempFolder and
 * writes raw bytes with writeBytes, so encodings, marks and line endings are exactly as spelled in
 * the test.
 */
#include "base/error.h"
#include "base/gb18030.h"
#include "lyrics/lyric_files.h"
#include "support/temp_folder.h"

#include <QString>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace mtv {
namespace {

using test::TempFolder;
using test::writeBytes;

// Prefixes the UTF-16 byte-order mark for the chosen order, then writes each QChar (one UTF-16
// code unit) as two bytes, high first for big-endian and low first for little-endian.
std::string utf16(const std::string& utf8, bool bigEndian) {
    const QString text = QString::fromUtf8(utf8.c_str());
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (QChar c : text) {
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
        out += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return out;
}

// Only the last extension counts and its letter case is ignored: "song.ksc.bak" is no lyric, and
// an empty path or one without an extension is neither kind.
TEST(LyricKindOf, GoesByTheExtensionInAnyCase) {
    const struct {
        const char* path;
        int kind;
    } cases[] = {
        {"", LyricKindNone},
        {"/a/song.lrc", LyricKindLrc},
        {"/a/song.LRC", LyricKindLrc},
        {"/a/song.ksc", LyricKindKsc},
        {"/a/song.Ksc", LyricKindKsc},
        {"/a/song.KSC", LyricKindKsc},
        {"/a/song.txt", LyricKindNone},
        {"/a/song", LyricKindNone},
        {"/a/song.ksc.bak", LyricKindNone},
    };
    for (const auto& c : cases) EXPECT_EQ(LyricKindOf(c.path), c.kind) << c.path;
}

// The same text given as GBK, UTF-8 with and without its mark, and both UTF-16 orders must all
// come out as identical GB bytes; plain ASCII passes through unchanged.
TEST(LyricText, ConvertsEveryCommonEncodingToGb) {
    const std::string text = "[ti:月亮代表我的心]\r\n[00:01.00]你问我爱你有多深\r\n";
    const std::string asGb = utf8ToGb(text);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"GBK", asGb},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + text},
        {"UTF-8 without a mark", text},
        {"UTF-16 little-endian", utf16(text, false)},
        {"UTF-16 big-endian", utf16(text, true)},
    };
    for (const auto& c : cases) EXPECT_EQ(lyricTextAsGb(c.bytes), asGb) << c.name;
    EXPECT_EQ(lyricTextAsGb("plain ascii"), "plain ascii");
}

TEST(LoadKscLines, KeepsKaraokeLinesUntrimmedInFileOrder) {
    TempFolder folder;
    const std::string file = (folder / "a.ksc").string();
    // Lines end with "\r\n", "\n" or a lone "\r"; only the two lines holding karaoke.add are kept,
    // with their leading blanks, even the malformed one.
    writeBytes(file,
               "karaoke := CreateKaraokeObject;\r\n  karaoke.add('00:01.000', '00:02.000', '[a]', "
               "'100');\r\n"
               "// comment\nkaraoke.add(x)\rkaraoke.rows := 2;\r\n");
    std::vector<KscLine> lines;
    ASSERT_TRUE(LoadKscLines(file, lines));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Text, "  karaoke.add('00:01.000', '00:02.000', '[a]', '100');");
    // FileLine counts every physical line from 1, including those dropped.
    EXPECT_EQ(lines[0].FileLine, 2);
    EXPECT_EQ(lines[1].Text, "karaoke.add(x)");
    EXPECT_EQ(lines[1].FileLine, 4);

    EXPECT_FALSE(LoadKscLines((folder / "missing.ksc").string(), lines));
    EXPECT_EQ(lines.size(), 2u);  // a missing file leaves the lines as they were
}

TEST(LoadLrcTable, ReportsAFileThatCannotBeRead) {
    TempFolder folder;
    // A missing .lrc throws Error, while a file with a non-ASCII name and a UTF-8 mark loads;
    // "[00:02.50]" becomes 2500 ms.
    EXPECT_THROW(LoadLrcTable((folder / "missing.lrc").string()), Error);
    writeBytes(folder / "歌.lrc", "\xEF\xBB\xBF[00:02.50]歌词\n");
    const LrcDocument doc = LoadLrcTable((folder / "歌.lrc").string());
    ASSERT_EQ(doc.Rows.size(), 1u);
    EXPECT_EQ(doc.Rows[0].Text, "歌词");
    EXPECT_EQ(doc.Rows[0].TimeMs, 2500);
}

TEST(LyricFiles, APipeOrADeviceIsRefusedWithoutWaiting) {
    TempFolder folder;
    const std::filesystem::path pipe = folder / "歌.lrc", device = folder / "歌.ksc";
    // A FIFO and a symlink to /dev/zero would block or never end if read; both loaders must throw
    // Error instead.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", device);
    EXPECT_THROW(LoadLrcTable(pipe.string()), Error);
    std::vector<KscLine> lines;
    EXPECT_THROW(LoadKscLines(device.string(), lines), Error);
}

}  // namespace
}  // namespace mtv
