// Texts on disk: GB18030 conversions, line files, the " @" field lists.
#include "base/at_fields.h"
#include "base/error.h"
#include "base/gb18030.h"
#include "base/text_lines.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>

namespace mtv {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// CR, LF and CRLF each end one line, so 'a\n\rb' has an empty line in the middle and 'a\r\r\n'
// ends with one. A break at the very end adds no empty last line, and empty input gives no lines.
TEST(SplitLines, EndsLinesAtCrLfOrCrLf) {
    const struct {
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"\r\n\r\n", {"", ""}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\r\n", {"a", ""}},
        {"a\r", {"a"}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitLines(c.bytes), c.lines) << "bytes: " << c.bytes;
}

// The last line also gets CRLF, so splitLines reads the output back into the same lines; an empty
// list gives no bytes at all.
TEST(JoinLines, PutsCrLfAfterEveryLineTheLastToo) {
    EXPECT_EQ(joinLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(joinLines({}), "");
}

TEST(Gb18030, ConvertsBothWays) {
    EXPECT_EQ(utf8ToGb("中文"), "\xD6\xD0\xCE\xC4");
    EXPECT_EQ(gbToUtf8("\xD6\xD0\xCE\xC4"), "中文");
    EXPECT_EQ(utf8ToGb("abc 123"), "abc 123");
    // Beyond GBK: four-byte GB18030 forms lose nothing.
    for (const std::string text : {"😀", "€", "Ā", "𠀀"}) {
        const std::string gb = utf8ToGb(text);
        EXPECT_NE(gb, "?") << text;
        EXPECT_EQ(gbToUtf8(gb), text);
        EXPECT_TRUE(isValidGb(gb));
    }
}

// Each bad byte becomes its own replacement character, so the two 0xFF bytes give two, and the
// bytes after them are still read. A lone 0x81 fails isValidGb.
TEST(Gb18030, GarbledBytesBecomeReplacementCharacters) {
    EXPECT_FALSE(isValidGb("\x81"));
    EXPECT_EQ(gbToUtf8("a\x81"), "a\xEF\xBF\xBD");
    EXPECT_EQ(gbToUtf8("\xFF\xFF"
                       "b"),
              "\xEF\xBF\xBD\xEF\xBF\xBD"
              "b");
    EXPECT_TRUE(isValidGb("\xD6\xD0"));
}

TEST(Gb18030, QtStringsAndPaths) {
    EXPECT_EQ(qStringFromGb("\xD6\xD0"), QString::fromUtf8("中"));
    EXPECT_EQ(gbFromQString(QString::fromUtf8("文")), "\xCE\xC4");
    EXPECT_EQ(utf8FromPath(pathFromUtf8("/tmp/歌曲.mp3")), "/tmp/歌曲.mp3");
}

// The file holds GB18030 bytes with CRLF after each line, the empty one included, and reading it
// gives back the same UTF-8 lines.
TEST(LineFiles, WritesGbWithCrLfAndReadsItBack) {
    TempFolder dir;
    const fs::path file = dir / "lines";
    writeUtf8LinesAsGb(file, {"第一行", "", "end"});
    EXPECT_EQ(test::readBytes(file), "\xB5\xDA\xD2\xBB\xD0\xD0\r\n\r\nend\r\n");
    EXPECT_EQ(readGbLinesAsUtf8(file), (Lines{"第一行", "", "end"}));
}

TEST(LineFiles, ReadingAMissingFileNamesIt) {
    TempFolder dir;
    try {
        readLines(dir / "absent");
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("absent"), std::string::npos);
    }
}

// After the rename fails the directory holds only the folder, so writeFileAtomically removes its
// temporary as well as throwing.
TEST(LineFiles, AFailedWriteLeavesNoPartialFile) {
    TempFolder dir;
    // A folder where the file should go: the final rename cannot replace it.
    fs::create_directory(dir / "target");
    EXPECT_THROW(writeFileAtomically(dir / "target", "data"), Error);
    EXPECT_TRUE(fs::is_directory(dir / "target"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// A shorter rewrite leaves no tail of the longer first content.
TEST(LineFiles, ARewriteReplacesTheWholeFile) {
    TempFolder dir;
    writeLines(dir / "f", {"a long first version", "with two lines"});
    writeLines(dir / "f", {"short"});
    EXPECT_EQ(test::readBytes(dir / "f"), "short\r\n");
}

// What is not a small regular file is refused at once, never waited on or
// read without end.
TEST(LineFiles, ReadingRefusesFifosDevicesFoldersAndOversizedFiles) {
    TempFolder dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // A link to /dev/zero shows that the check goes by what the path leads to, here a device whose
    // reads would never end.
    fs::create_symlink("/dev/zero", dir / "zero");
    fs::create_directory(dir / "folder");
    // One byte over the 2000 limit is refused; the 2000-byte file further down shows that the
    // limit itself is allowed.
    test::writeBytes(dir / "big", std::string(2001, 'x'));
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {{"fifo", "不是普通文件"},
                 {"zero", "不是普通文件"},
                 {"folder", "不是普通文件"},
                 {"big", "大于"}};
    for (const auto& c : cases) {
        try {
            readFileBytes(dir / c.name, 2000);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    test::writeBytes(dir / "small", std::string(2000, 'y'));
    EXPECT_EQ(readFileBytes(dir / "small", 2000).size(), 2000u);
    // readLines makes the same check, so it throws on the FIFO instead of blocking on it.
    EXPECT_THROW(readLines(dir / "fifo"), Error);
}

// Each run of CR and LF becomes one blank, so '\r\r\n\n' collapses to a single one. writeLines
// applies this, so a field with a break still takes one line in the file and reads back as one
// line.
TEST(LineFiles, AFieldsLineBreaksBecomeOneBlankOnWriting) {
    EXPECT_EQ(withoutLineBreaks("A\r\nB"), "A B");
    EXPECT_EQ(withoutLineBreaks("\nA\r\r\n\nB\r"), " A B ");
    EXPECT_EQ(withoutLineBreaks("plain"), "plain");
    EXPECT_TRUE(hasLineBreak("a\rb"));
    EXPECT_FALSE(hasLineBreak("a b"));
    TempFolder dir;
    writeLines(dir / "f", {"one\r\ntwo", "three"});
    EXPECT_EQ(readLines(dir / "f"), (Lines{"one two", "three"}));
}

// Temporaries of writes killed before their rename are recognised and
// removed, those of other files and the files themselves never.
TEST(LineFiles, StaleTemporariesOfAFileAreRemoved) {
    TempFolder dir;
    for (const char* name : {"store.mtvmaker-part123", "store.part77", "store", "store.partly",
                             "other.mtvmaker-part1", "store.mtvmaker-partx"})
        test::writeBytes(dir / name, "x");
    // Only names of this file followed by '.mtvmaker-part' and digits are removed. 'store.part77',
    // 'store.partly', a non-digit suffix and another file's temporary all stay.
    removeStaleTemporaries(dir / "store");
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"store", "store.partly", "other.mtvmaker-part1",
                                           "store.mtvmaker-partx"}));
    EXPECT_TRUE(isAtomicTemporaryName("a.jpg.mtvmaker-part9"));
    EXPECT_FALSE(isAtomicTemporaryName("a.jpg"));
    // A suffix with no name before it is not taken as a temporary.
    EXPECT_FALSE(isAtomicTemporaryName(".mtvmaker-part9"));
}

// Exactly the requested number of fields comes back. A field counts only when ' @' follows it, so
// in '1 @a @b' the 'b' is dropped and padded as empty, and text after the last needed separator is
// ignored.
TEST(AtFields, ReadsFieldsFollowedBySeparators) {
    const struct {
        std::string line;
        std::vector<std::string> fields;
    } cases[] = {
        {"3 @D:\\photo\\a.jpg @1 @ @", {"3", "D:\\photo\\a.jpg", "1", ""}},
        {"1 @a @b", {"1", "a", "", ""}},
        {"", {"", "", "", ""}},
        {"no separator", {"", "", "", ""}},
        // A path holding " @" is cut there.
        {"1 @C:\\a @b.jpg @0 @2 @", {"1", "C:\\a", "b.jpg", "0"}},
        {"2 @/图片/照片.jpg @0 @3 @", {"2", "/图片/照片.jpg", "0", "3"}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitAtFields(c.line, 4), c.fields) << c.line;
}

// Every field, the empty last one too, gets ' @' after it, which splitAtFields needs in order to
// read it back.
TEST(AtFields, WritesEveryFieldWithItsSeparator) {
    EXPECT_EQ(joinAtFields({"3", "D:\\photo\\a.jpg", "1", ""}), "3 @D:\\photo\\a.jpg @1 @ @");
}

}  // namespace
}  // namespace mtv
