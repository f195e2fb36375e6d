#include "lyrics/lrc_document.h"

#include "base/error.h"
#include "base/gb18030.h"
#include "base/numbers.h"
#include "base/text_lines.h"
#include "lyrics/gb_bytes.h"
#include "lyrics/int32_wrap.h"
#include "lyrics/lyric_time.h"

#include <algorithm>

namespace mtv {
namespace {

constexpr auto npos = std::string_view::npos;
constexpr size_t ShownLineBytes = 80;

// The offset tag's value runs from the ninth character up to the first "]".
std::string_view offsetValue(std::string_view line) {
    const size_t close = gbFindChar(line, ']');
    return close == npos || close < 8 ? std::string_view() : line.substr(8, close - 8);
}

struct TaggedRow {
    std::string_view tag;
    std::string_view text;
    int32_t timeMs;
};

// Each "]" ends a tag that runs from the second character of what remains;
// the lyric text is what follows the last one.
std::string_view splitTags(std::string_view line, std::vector<std::string_view>* tags) {
    for (size_t close; (close = gbFindChar(line, ']')) != npos; line = line.substr(close + 1))
        if (tags) tags->push_back(close < 1 ? std::string_view() : line.substr(1, close - 1));
    return trimControl(line);
}

void readLyricLine(std::string_view line, std::vector<TaggedRow>& rows) {
    std::vector<std::string_view> tags;
    const std::string_view text = splitTags(line, &tags);
    for (const auto tag : tags) rows.push_back({tag, text, LrcTimeToMs(tag)});
}

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Lyric files from the web carry tags such as au, re, ve, id, la and length.
// Read as lyric lines they would give rows at time 0 that sort after every
// time tag, where the cursor reaches them right after the last lyric line.
bool isLetterTagWithoutText(std::string_view line) {
    return line.size() > 1 && isAsciiLetter(line[1]) && gbFindChar(line, ']') != npos &&
           splitTags(line, nullptr).empty();
}

}  // namespace

bool isLrcTagLine(std::string_view line) {
    const std::string_view two = slice(line, 1, 2);
    return two == "ti" || two == "ar" || two == "al" || two == "by" ||
           slice(line, 1, 6) == "offset" || isLetterTagWithoutText(line);
}

std::string lyricLineError(int lineNumber, std::string_view gbLine, const std::string& reason) {
    // Cut at a character boundary; control characters of a garbled file must
    // not reach a terminal.
    size_t cut = 0;
    while (cut < gbLine.size() && cut + gbCharLength(gbLine, cut) <= ShownLineBytes)
        cut += gbCharLength(gbLine, cut);
    std::string head(gbLine.substr(0, cut));
    for (char& c : head)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    std::string shown = gbToUtf8(head);
    if (cut < gbLine.size()) shown += "…";
    return "第" + std::to_string(lineNumber) + "行" + quotedText(shown) + "有误：" + reason;
}

std::string lyricFileError(const std::string& path, const std::string& lineError) {
    return "歌词文件" + quotedText(path) + lineError;
}

LrcDocument readLrcDocument(std::string_view gbText) {
    LrcDocument doc;
    std::vector<TaggedRow> rows;
    const Lines lines = splitLines(gbText);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        try {
            if (!isLrcTagLine(line)) {
                readLyricLine(line, rows);
            } else if (slice(line, 1, 6) == "offset") {
                const std::string_view value = offsetValue(line);
                if (!trimControl(value).empty()) doc.Offset = requireInt32(value);
            }
        } catch (const ConversionError& e) {
            throw ConversionError(lyricLineError(int(i) + 1, line, e.what()));
        }
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TaggedRow& a, const TaggedRow& b) { return a.tag < b.tag; });
    doc.Rows.reserve(rows.size());
    for (const auto& row : rows)
        doc.Rows.push_back(
            {gbToUtf8(row.tag), gbToUtf8(row.text), abs32(int64_t(row.timeMs) - doc.Offset)});
    return doc;
}

}  // namespace mtv
