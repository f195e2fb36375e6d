/*
 * Checks readLrcDocument on GB18030 lyric text: how tag lines become rows and in what order, how
 * the last offset shifts the times, which conversion failures are thrown and with what message,
 * and what empty or binary input yields.
 */
#include "base/error.h"
#include "base/gb18030.h"
#include "lyrics/lrc_document.h"

#include <gtest/gtest.h>

namespace mtv {
namespace {

// The reader takes GB18030 bytes, so the cases are written in UTF-8 and converted first;
// ASCII-only texts are passed as they stand elsewhere.
std::vector<LrcRow> rowsOf(const std::string& utf8Text) {
    return readLrcDocument(utf8ToGb(utf8Text)).Rows;
}

TEST(LrcDocument, ReadsRowsInTagOrder) {
    const struct {
        const char* name;
        std::string text;
        // Each row is compared as its tag text, its trimmed lyric text and its time in
        // milliseconds.
        std::vector<LrcRow> rows;
    } cases[] = {
        {"tag lines give no rows",
         "[ti:歌名]\r\n[ar:歌手]\r\n[al:专辑]\r\n[by:某人]\r\n[00:01.00]第一句\r\n",
         {{"00:01.00", "第一句", 1000}}},
        {"two tags give two rows, apart after ordering",
         "[00:01.00][00:31.00]副歌\n[00:10.00]中间\n",
         {{"00:01.00", "副歌", 1000}, {"00:10.00", "中间", 10000}, {"00:31.00", "副歌", 31000}}},
        {"ordering is by the tag text",
         "[01:06.00]b\r[1:05.00]a\r",
         {{"01:06.00", "b", 66000}, {"1:05.00", "a", 65000}}},
        {"letter tags without lyric text are file tags",
         "[au:Writer]\n[re:Maker]\n[ve:1.0]\n[length: 03:45]\n[id:x1]\n[la:zh] \t\n"
         "[Chorus.x]\n[00:01.00]a\n",
         {{"00:01.00", "a", 1000}}},
        {"a time tag without lyric text still gives a row",
         "[00:01.00][au:x]\n",
         {{"00:01.00", "", 1000}, {"au:x", "", 0}}},
        {"letter tags read 0 and sort after the numbers",
         "[xx:yy]x\n[00:02.00]y\n",
         {{"00:02.00", "y", 2000}, {"xx:yy", "x", 0}}},
        {"text is trimmed", "[00:01.00]  \t 你好 \t\n", {{"00:01.00", "你好", 1000}}},
        {"a line without tags gives none", "just words\n\n[00:01.00]\n", {{"00:01.00", "", 1000}}},
        {"the first character of a tag is skipped", "x00:01.00]a\n", {{"00:01.00", "a", 1000}}},
        {"the tag comparison ignores the first character",
         "(ti:x)\n[00:01.00]a\n",
         {{"00:01.00", "a", 1000}}},
    };
    // Ordering goes by the tag string, not the time: "01:06.00" sorts before "1:05.00" because '0'
    // comes before '1', although 66000 is greater than 65000.
    for (const auto& c : cases) EXPECT_EQ(rowsOf(c.text), c.rows) << c.name;
}

TEST(LrcDocument, AppliesTheLastOffsetAsAnAbsoluteDifference) {
    const struct {
        const char* name;
        std::string text;
        int32_t offset;
        // The times are read back after the offset has been applied, in row order.
        std::vector<int32_t> times;
    } cases[] = {
        {"no offset", "[00:01.00]a\n", 0, {1000}},
        {"positive", "[offset:500]\n[00:01.00]a\n[00:00.20]b\n", 500, {300, 500}},
        {"negative", "[00:01.00]a\n[offset:-250]\n", -250, {1250}},
        {"the last one wins", "[offset:100]\n[00:01.00]a\n[offset:200]\n", 200, {800}},
        {"an empty value is ignored", "[offset:300]\n[offset:]\n[00:01.00]a\n", 300, {700}},
        {"without a closing bracket the value is empty", "[offset:300\n[00:01.00]a\n", 0, {1000}},
    };
    // Each time becomes the absolute difference between the tag time and the offset: with offset
    // 500, 200 gives 300 and 1000 gives 500; with offset -250, 1000 gives 1250.
    for (const auto& c : cases) {
        const LrcDocument doc = readLrcDocument(c.text);
        EXPECT_EQ(doc.Offset, c.offset) << c.name;
        std::vector<int32_t> times;
        for (const auto& row : doc.Rows) times.push_back(row.TimeMs);
        EXPECT_EQ(times, c.times) << c.name;
    }
}

// Lines are counted from 1, empty lines included. The message quotes the line and the piece that
// failed to convert.
TEST(LrcDocument, ConversionFailuresNameTheLine) {
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"[00:01.00]a\n[00:5.00]b\n", "第2行“[00:5.00]b”有误：“5.”不是有效的整数"},
        {"[offset:abc]\n", "第1行“[offset:abc]”有误：“abc”不是有效的整数"},
        {"\n\n[Chorus.x]唱\n", "第3行“[Chorus.x]唱”有误：“x”不是有效的整数"},
        // Control characters never reach the message; long lines are cut short.
        {"[00:5.00]\x1b[31mred\n", "第1行“[00:5.00]?[31mred”有误：“5.”不是有效的整数"},
        {"[00:5.00]" + std::string(100, 'x'),
         "第1行“[00:5.00]" + std::string(71, 'x') + "…”有误：“5.”不是有效的整数"},
    };
    // A case that does not throw counts as a failure, so each of these texts must be refused.
    for (const auto& c : cases) {
        try {
            readLrcDocument(utf8ToGb(c.text));
            ADD_FAILURE() << c.text;
        } catch (const ConversionError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// Empty text, text made only of file tags and binary bytes all give no rows and throw nothing.
TEST(LrcDocument, HandlesDegenerateFiles) {
    EXPECT_TRUE(readLrcDocument("").Rows.empty());
    EXPECT_TRUE(readLrcDocument("[ti:a]\r\n[ar:b]\r\n").Rows.empty());
    EXPECT_TRUE(readLrcDocument(std::string("\0\x01\xff\xfe garbage", 13)).Rows.empty());
    // 0x81 0x5D is one character ending in the byte of "]": it is text, not a tag end.
    const LrcDocument doc = readLrcDocument(
        "[00:01.00]\x81\x5D"
        "a\n");
    ASSERT_EQ(doc.Rows.size(), 1u);
    EXPECT_EQ(doc.Rows[0].Text, gbToUtf8("\x81\x5D"
                                         "a"));
}

}  // namespace
}  // namespace mtv
