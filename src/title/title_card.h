#pragma once
// The title card: four lines (title, singer, producer, note), each with its
// own font, size, colour and outline colour, drawn over the first seconds of
// the video; and the clips put before and after the photos.
#include "base/colour.h"
#include "media/probe.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace mtv {

inline constexpr int TitleLineCount = 4;

// The line labels beside the window's four text edits, in line order.
inline constexpr std::array<const char*, TitleLineCount> TitleLineLabels = {"MTV片名：", "演唱人：",
                                                                            "制作人：", "说明："};

struct TitleLine {
    static constexpr int MinFontSize = 10, MaxFontSize = 72;
    static constexpr const char* DefaultFontName = "Arial";
    static constexpr int DefaultFontSize = 28;
    static constexpr ColourValue DefaultColour = 16711680;         // blue
    static constexpr ColourValue DefaultOutlineColour = 16777215;  // white

    std::string Text;
    std::string FontName = DefaultFontName;
    int FontSize = DefaultFontSize;
    ColourValue Colour = DefaultColour;
    ColourValue OutlineColour = DefaultOutlineColour;
};

struct TitleCard {
    static constexpr int MinDisplaySeconds = 5, MaxDisplaySeconds = 20000,
                         DefaultDisplaySeconds = 15;

    std::array<TitleLine, TitleLineCount> Lines;
    int DisplaySeconds = DefaultDisplaySeconds;
    ClipInfo TitleClip;
    ClipInfo EndingClip;
};

// One row of the window's hidden style table, as texts (colours in decimal).
struct LineStyleRow {
    std::string FontName = TitleLine::DefaultFontName;
    std::string FontSize = std::to_string(TitleLine::DefaultFontSize);
    std::string Colour = std::to_string(TitleLine::DefaultColour);
    std::string OutlineColour = std::to_string(TitleLine::DefaultOutlineColour);

    bool operator==(const LineStyleRow&) const = default;
};
using LineStyleTable = std::array<LineStyleRow, TitleLineCount>;

// The row's values as a line draws them.
TitleLine titleLineFrom(const std::string& text, const LineStyleRow& row);

// `topinfo` in `temp`: the four texts, then the title and ending clip paths.
struct TopInfo {
    std::array<std::string, TitleLineCount> Texts;
    std::string TitleClipPath;
    std::string EndingClipPath;
};
inline constexpr const char* TopInfoFileName = "topinfo";

// Reads topinfo; missing lines read as empty. Nothing when the file is
// missing or cannot be read.
std::optional<TopInfo> readTopInfo(const std::filesystem::path& file);
// Throws mtv::Error naming the file when it cannot be written.
void writeTopInfo(const std::filesystem::path& file, const TopInfo& info);

// `Lfontstyle` in the application home: one row per line, every field
// followed by " @". Missing rows, and fields that are missing or not fit
// for their control (no face name, a size that is no number, a colour that
// is no number), take the defaults; sizes are held in 10..72. A file that is
// missing or cannot be read gives the four default rows.
LineStyleTable readFontStyles(const std::filesystem::path& file);
void writeFontStyles(const std::filesystem::path& file, const LineStyleTable& rows);

// The four texts joined by two blanks: what the main window shows, and what
// switches the card on in the video when it is not empty.
std::string titleSummaryOf(const std::array<std::string, TitleLineCount>& texts);

// Where the window's preview draws the card on its 352 x 288 background.
namespace card_layout {
inline constexpr int Width = 352, Height = 288;
inline constexpr const char* ReferenceText = "L中国";
// The top of the title line, from the reference height h; negative means no
// line fits and none is drawn.
int topY(int referenceHeight);
// Line i's top: y0 for the title, y0 + i * s + 15 for the others, s being
// the title line's font size.
int lineY(int line, int topY, int titleFontSize);
// The left edge that centres a text of width w.
int centredX(int textWidth);
}  // namespace card_layout

}  // namespace mtv
