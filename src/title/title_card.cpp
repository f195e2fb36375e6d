/*
 * Reads and writes the title card's two text files, turns a style row into a drawable line, and
 * computes where the preview places the card. readTopInfo pads the file to six lines, so missing
 * texts and clip paths come back empty. readFontStyles parses each field on its own, so one bad
 * field falls back to its default without spoiling the rest of the row. Each writer first calls
 * removeStaleTemporaries on the file and then writes GB-encoded lines in the layout its reader
 * expects, so a write followed by a read returns the same values.
 */
#include "title/title_card.h"

#include "base/at_fields.h"
#include "base/error.h"
#include "base/numbers.h"
#include "base/text_lines.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace mtv {
namespace {

// A number is clamped to [low, high]; anything that is not a number gives the fallback. With
// 10..72 and default 28: "100" gives "72" and "abc" gives "28".
std::string numberOr(const std::string& text, int fallback, int low, int high) {
    const auto value = parseInt32(text);
    return std::to_string(value ? std::clamp(*value, low, high) : fallback);
}

// Colours are not range-checked, so any int32 text passes through unchanged; only a text that is
// not a number takes the fallback.
std::string colourOr(const std::string& text, ColourValue fallback) {
    return std::to_string(parseInt32(text).value_or(fallback));
}

LineStyleRow parseStyleRow(const std::string& line) {
    const std::vector<std::string> f = splitAtFields(line, 4);
    LineStyleRow row;
    // A face name that trims to empty keeps the default name; otherwise f[0] is stored untrimmed.
    if (!std::string(trimControl(f[0])).empty()) row.FontName = f[0];
    row.FontSize =
        numberOr(f[1], TitleLine::DefaultFontSize, TitleLine::MinFontSize, TitleLine::MaxFontSize);
    row.Colour = colourOr(f[2], TitleLine::DefaultColour);
    row.OutlineColour = colourOr(f[3], TitleLine::DefaultOutlineColour);
    return row;
}

bool fileExists(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

}  // namespace

// The row's texts are parsed again here, so a row that did not come through parseStyleRow still
// gives a size within 10..72 and numeric colours.
TitleLine titleLineFrom(const std::string& text, const LineStyleRow& row) {
    TitleLine line;
    line.Text = text;
    line.FontName = row.FontName;
    line.FontSize = std::clamp(parseInt32Or(row.FontSize, TitleLine::DefaultFontSize),
                               TitleLine::MinFontSize, TitleLine::MaxFontSize);
    line.Colour = parseInt32Or(row.Colour, TitleLine::DefaultColour);
    line.OutlineColour = parseInt32Or(row.OutlineColour, TitleLine::DefaultOutlineColour);
    return line;
}

std::optional<TopInfo> readTopInfo(const fs::path& file) {
    if (!fileExists(file)) return std::nullopt;
    Lines lines;
    try {
        lines = readGbLinesAsUtf8(file);
    } catch (const Error&) {
        // Only mtv::Error is caught here; any other exception leaves the function.
        return std::nullopt;
    }
    // Pads to at least six lines so indexes 0..5 exist, and lines past the sixth are ignored. A
    // three-line file gives three texts, an empty fourth text and two empty clip paths.
    lines.resize(std::max<size_t>(lines.size(), TitleLineCount + 2));
    TopInfo info;
    for (int i = 0; i < TitleLineCount; ++i) info.Texts[size_t(i)] = lines[size_t(i)];
    info.TitleClipPath = lines[TitleLineCount];
    info.EndingClipPath = lines[TitleLineCount + 1];
    return info;
}

void writeTopInfo(const fs::path& file, const TopInfo& info) {
    removeStaleTemporaries(file);
    Lines lines(info.Texts.begin(), info.Texts.end());
    lines.push_back(info.TitleClipPath);
    lines.push_back(info.EndingClipPath);
    // Always exactly six lines, the mirror of what readTopInfo indexes.
    writeUtf8LinesAsGb(file, lines);
}

LineStyleTable readFontStyles(const fs::path& file) {
    LineStyleTable rows;
    if (!fileExists(file)) return rows;
    Lines lines;
    try {
        lines = readGbLinesAsUtf8(file);
    } catch (const Error&) {
        return rows;
    }
    // Only the first four lines are used; rows with no line in the file keep their defaults.
    for (size_t i = 0; i < rows.size() && i < lines.size(); ++i) rows[i] = parseStyleRow(lines[i]);
    return rows;
}

void writeFontStyles(const fs::path& file, const LineStyleTable& rows) {
    removeStaleTemporaries(file);
    Lines lines;
    for (const auto& r : rows)
        lines.push_back(joinAtFields({r.FontName, r.FontSize, r.Colour, r.OutlineColour}));
    writeUtf8LinesAsGb(file, lines);
}

std::string titleSummaryOf(const std::array<std::string, TitleLineCount>& texts) {
    // Always joins all four parts, so texts A, B, C, D give "A  B  C  D".
    return texts[0] + "  " + texts[1] + "  " + texts[2] + "  " + texts[3];
}

namespace card_layout {

// Centres six reference heights in the 288-pixel height. h = 20 gives (288 - 120) / 2 = 84, and h
// = 50 gives -6, which is negative, so nothing is drawn.
int topY(int referenceHeight) { return int(roundHalfEven((Height - 6.0 * referenceHeight) / 2.0)); }

int lineY(int line, int top, int titleFontSize) {
    return line == 0 ? top : top + line * titleFontSize + 15;
}

// Rounds half to even, so width 100 gives 126 and width 101 gives 125.5, which rounds to 126.
int centredX(int textWidth) { return int(roundHalfEven((Width - textWidth) / 2.0)); }

}  // namespace card_layout

}  // namespace mtv
