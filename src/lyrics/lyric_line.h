#pragma once
// One KSC karaoke line: its timed pieces with their pixel sizes, where it
// stands on the picture, and a copy of the line last shown as the sung line.
//
// Texts inside the line (RawText, Pieces, DisplayText, PrevText) are GB18030
// bytes: the format splits Chinese text two bytes to a piece, so the bytes are
// what the pieces are made of.
#include "base/colour.h"

#include <QFont>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QPainter;

namespace mtv {

struct LyricWord {
    int32_t StartMs = 0;
    int32_t EndMs = 0;
    int32_t DurationMs = 0;
    int32_t Width = 0;
    int32_t Height = 0;

    bool operator==(const LyricWord&) const = default;
};

// Face (UTF-8 name as the project stores it), size in points and colour; the
// lyric font is always bold.
struct LyricFont {
    std::string Name = "Arial";
    int Size = 24;
    ColourValue Colour = rgbColour(0, 0, 255);
};

// Where a time falls in a line: the piece and the time since its start.
struct WordPosition {
    int index = -1;
    int32_t offsetMs = 0;
};

// The text split into its pieces, as shown.
struct SplitResult {
    std::vector<std::string> Pieces;
    std::string DisplayText;
};

class TLyricRW {
public:
    static constexpr size_t MaxPieceBytes = 20;
    static constexpr int32_t WeightThresholdMs = 40;

    TLyricRW();

    // Face, colour and size of the font, used by the next ParseLine to measure.
    void SetFont(const std::string& name, int size, ColourValue colour);
    const LyricFont& Font() const { return font_; }
    const QFont& qFont() const { return qFont_; }

    void SetPosition(int32_t x, int32_t y);

    // Reads one karaoke line (GB18030 bytes). False, with nothing changed, when
    // the line holds no ".add('". Throws ConversionError when a time or a
    // duration is not a whole number; the object then keeps its previous line.
    // Keeps the position, the previous-line copy and LeadIn.
    bool ParseLine(std::string_view line);

    WordPosition WordAt(int32_t t) const;
    // Pixels of the line, from its left edge, that count as sung at time t.
    int32_t SungWidth(int32_t t) const;

    void KeepAsPrevious();
    // Switching the lead-in on forgets the previous line's end, so the pause
    // before this line counts from the start of the song.
    void SetLeadIn(bool flag);

    // The drawings of the display modes. Text is drawn transparently at the
    // top-left corner of its cell; clipped drawings paint only inside their
    // rectangle. The repeated drawings at one place are meant: with smoothed
    // glyphs they give heavier edges.
    void DrawSweepPlain(int32_t t, ColourValue c1, ColourValue c2, QPainter& canvas) const;
    void DrawSweepBoxed(int32_t t, ColourValue c1, ColourValue c2, QPainter& canvas) const;
    void DrawSweepOutlined(int32_t t, ColourValue c1, ColourValue c2, QPainter& canvas) const;
    void DrawWhole(ColourValue colour, QPainter& canvas) const;
    void DrawWholeOutlined(int32_t t, ColourValue fill, ColourValue outline, QPainter& canvas);
    void DrawUpcoming(int32_t t, ColourValue colour, QPainter& canvas);
    void DrawPrevious(ColourValue colour, QPainter& canvas) const;
    void DrawPreviousOutlined(ColourValue fill, ColourValue outline, QPainter& canvas) const;

    // Line data (replaced by ParseLine).
    std::string RawText;
    int32_t WordCount = 0;
    std::vector<LyricWord> Words;
    std::vector<std::string> Pieces;
    int32_t StartMs = 0;
    int32_t EndMs = 0;
    int32_t DurationMs = 0;
    int32_t LineWidth = 0;
    int32_t LineHeight = 0;
    std::string DisplayText;

    // Position and the previous-line copy (kept by ParseLine).
    int32_t X = 0;
    int32_t Y = 0;
    int32_t PrevX = 0;
    int32_t PrevY = 0;
    int32_t PrevWidth = 0;
    std::string PrevText;
    int32_t PrevEndMs = 0;
    bool LeadIn = false;

private:
    int32_t pieceZeroHeight() const { return Words.empty() ? 0 : Words.front().Height; }
    void drawLeadInDots(int32_t t, QPainter& canvas) const;

    LyricFont font_;
    QFont qFont_;
};

// The lyric text divided into exactly `wordCount` pieces: the bracketed form
// ("[La ][La ]") or the character form (two bytes a piece, after an optional
// singer mark "[..:]" or "(..:)"). Pieces beyond the text are empty; text
// beyond the last piece is dropped.
SplitResult SplitText(std::string_view text, int32_t wordCount);

// When all pieces but at most one are shorter than 40 ms, the durations are
// weights: they are stretched over the line's duration and chained again from
// its start. Weights summing to 0 share the line equally.
void ScaleDurations(std::vector<LyricWord>& words, int32_t lineStartMs, int32_t lineDurationMs);

// The pieces chained one after another from `startMs`.
void ChainWords(std::vector<LyricWord>& words, int32_t startMs);

}  // namespace mtv
