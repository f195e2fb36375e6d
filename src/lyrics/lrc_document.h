#pragma once
// An LRC file read into its rows: every time tag of a lyric line becomes a row
// with that line's text, ordered by the tag texts.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mtv {

struct LrcRow {
    std::string Tag;   // the time tag's text, without brackets (UTF-8)
    std::string Text;  // the lyric text (UTF-8)
    int32_t TimeMs = 0;

    bool operator==(const LrcRow&) const = default;
};

struct LrcDocument {
    int32_t Offset = 0;
    std::vector<LrcRow> Rows;
};

// True for the lines that carry a file tag (ti, ar, al, by, offset) rather
// than lyrics; the comparison skips the first character. A line whose first
// tag begins with a letter and that has no lyric text is a file tag too.
bool isLrcTagLine(std::string_view line);

// Reads LRC text (GB18030 bytes). A tag, fraction or offset that is not a whole
// number throws ConversionError naming the line.
LrcDocument readLrcDocument(std::string_view gbText);

// "第N行“text”有误：reason", the text cut short and shown in UTF-8.
std::string lyricLineError(int lineNumber, std::string_view gbLine, const std::string& reason);

// A lyric file's error: "歌词文件“path”" followed by the line's error.
std::string lyricFileError(const std::string& path, const std::string& lineError);

}  // namespace mtv
