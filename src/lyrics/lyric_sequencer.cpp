/*
 * Decides, at each tick, which lyric line shows and how it is drawn. LyricStart reads the file and
 * loads the first KSC line, or the first two lines for two rows. LyricStep then does one of two
 * things: for LRC it moves a cursor and hands the row's text back; for KSC it draws the line being
 * sung and, with two rows, the other row, and moves to the next line once the current one has
 * ended and its overrun has passed. CurrentLine and CompanionLine are reused for every line: the
 * font is applied, the text parsed, then the line placed from the live style. Every drawing passes
 * through draw, which tells the listener first.
 */
#include "lyrics/lyric_sequencer.h"

#include "base/error.h"
#include "base/gb18030.h"
#include "base/numbers.h"
#include "lyrics/int32_wrap.h"

namespace mtv {
namespace {

// Inclusive at both ends, so a tick exactly at a line's end plus overrun still draws the line as
// sung.
bool within(int64_t t, int64_t low, int64_t high) { return low <= t && t <= high; }

}  // namespace

LyricSequencer::LyricSequencer(const LyricStyle& style, const int32_t& lyricAdjustMs)
    : style_(style), lyricAdjustMs_(lyricAdjustMs) {}

void LyricSequencer::LyricStart(const std::string& lyricPath, int width, int height) {
    if (LyricKindOf(lyricPath) == LyricKindLrc) {
        // Only LRC files replace the table; an empty table leaves the cursor at -1, and LyricStep
        // skips LRC stepping while the table is empty.
        LrcTable = LoadLrcTable(lyricPath).Rows;
        LrcCursor = LrcTable.empty() ? -1 : 0;
    }
    LyricKind = LyricKindOf(lyricPath);
    lyricPath_ = lyricPath;
    width_ = width;
    height_ = height;
    // Path and size are kept for every kind: the path for error messages, the size for ChangeRows.
    if (LyricKind != LyricKindKsc) return;

    RowsInUse = style_.rows();
    LoadKscLines(lyricPath, KscLines);
    KscLineIndex = 0;
    // The first line counts as a lead-in, so its dots show before it starts whatever the pause
    // before it.
    CurrentLine.SetLeadIn(true);
    // A file without karaoke lines has no line 0: nothing is loaded, and the
    // steps find nothing to show.
    if (KscLines.empty()) return;
    if (RowsInUse == 1) {
        applyFont(CurrentLine);
        // loadLine returns ParseLine's result, and a line that failed to parse is not placed.
        if (loadLine(0, CurrentLine)) placeOneRow(CurrentLine, width, height);
    } else {
        // -1 means that no line has been marked as having its next line far ahead.
        GapParity = -1;
        applyFont(CurrentLine);
        applyFont(CompanionLine);
        loadRowPair(width, height);
    }
}

LyricStepResult LyricSequencer::LyricStep(int32_t t, QPainter* canvas, int width, int height,
                                          int lrcEarlySwitchMs) {
    LyricStepResult result;
    if (LyricKind == LyricKindLrc && !LrcTable.empty()) {
        stepLrc(t, lrcEarlySwitchMs, result);
    } else if (LyricKind == LyricKindKsc && KscLineIndex < lineCount() && canvas) {
        if (RowsInUse == 1) stepOneRow(t, *canvas, width, height, result);
        else stepTwoRows(t, *canvas, width, height, result);
    }
    return result;
}

void LyricSequencer::stepLrc(int32_t t, int lrcEarlySwitchMs, LyricStepResult& result) {
    const int last = int(LrcTable.size()) - 1;
    const int i = LrcCursor;
    // A cursor of -1, or one on the last row, settles on the last row.
    if (i < 0 || i > last - 1) {
        LrcCursor = last;
    } else if (int64_t(t) >
               int64_t(LrcTable[size_t(i) + 1].TimeMs) + lyricAdjustMs_ - lrcEarlySwitchMs) {
        LrcCursor = i + 1;
    }
    result.lrcText = LrcTable[size_t(LrcCursor)].Text;
    result.shownText = result.lrcText;
}

void LyricSequencer::stepOneRow(int32_t t, QPainter& canvas, int width, int height,
                                LyricStepResult& result) {
    TLyricRW& line = CurrentLine;
    // A line ending at 5000 stays sung through t = 5100.
    const int64_t end = int64_t(line.EndMs) + LineOverrunMs;
    if (within(t, line.StartMs, end)) {
        draw(line, LyricDrawing::SungLine, t, canvas);
        line.KeepAsPrevious();
        result.shownText = gbToUtf8(line.DisplayText);
    } else if (t > end) {
        line.SetLeadIn(false);
        ++KscLineIndex;
        applyFont(line);
        if (KscLineIndex < lineCount()) loadLine(KscLineIndex, line);
        placeOneRow(line, width, height);
    }
    // Dots appear only before the first line; after a long pause the coming
    // line waits on screen unsung.
    const int64_t s = line.StartMs;
    // A previous line that ended at 10000 and a line that starts at 30000 leave a gap of 20000,
    // which is at least 18000, so Upcoming is drawn from t = 27000 to 30000.
    if ((s - line.PrevEndMs >= LongPauseMs || line.LeadIn) && within(t, s - LeadInMs, s))
        draw(line, LyricDrawing::Upcoming, t, canvas);
}

void LyricSequencer::stepTwoRows(int32_t t, QPainter& canvas, int width, int height,
                                 LyricStepResult& result) {
    TLyricRW& line = CurrentLine;
    const int64_t s = line.StartMs, end = int64_t(line.EndMs) + LineOverrunMs;
    const bool hasNext = KscLineIndex + 1 < lineCount();
    if (within(t, s, end)) {
        draw(line, LyricDrawing::SungLine, t, canvas);
        line.KeepAsPrevious();
        result.shownText = gbToUtf8(line.DisplayText);
        // The end of whatever CompanionLine last held, measured from the current line's start;
        // loadRowPair leaves the next line there.
        const int64_t companionLead = int64_t(CompanionLine.EndMs) - s;
        if (companionLead < LongPauseMs && hasNext) {
            // The first half of a line shows the line just sung in the other
            // row, unless the line to come was found far ahead; then the other
            // row shows what comes next.
            const bool firstHalf = t < s + line.DurationMs / 2;
            // With s = 10000 and a duration of 4000, the previous line shows in the other row
            // until t = 12000.
            if (firstHalf && KscLineIndex >= 1 && GapParity == -1) {
                loadLine(KscLineIndex - 1, CompanionLine);
                placeInSlot(CompanionLine, KscLineIndex - 1, width, height);
                draw(CompanionLine, LyricDrawing::OtherRowPrevious, t, canvas);
            } else {
                loadLine(KscLineIndex + 1, CompanionLine);
                placeInSlot(CompanionLine, KscLineIndex + 1, width, height);
                draw(CompanionLine, LyricDrawing::OtherRowNext, t, canvas);
            }
            afterDrawing();
        } else if (companionLead > LongPauseMs && hasNext) {
            // Records the parity of the current line's slot; while the mark holds, the first-half
            // branch is skipped and the other row shows the next line.
            GapParity = KscLineIndex % 2;
        }
    } else if (t > end) {
        line.SetLeadIn(false);
        ++KscLineIndex;
        // The mark clears when the index reaches the same parity again. Set at index 4 (parity 0),
        // it survives index 5 and clears at index 6.
        if (KscLineIndex % 2 == GapParity) GapParity = -1;
        applyFont(CurrentLine);
        applyFont(CompanionLine);
        loadRowPair(width, height);
    }
    // Runs at every step, also while a line is being sung; its own time ranges decide what it
    // draws.
    drawTwoRowWaiting(t, canvas);
}

// Before a line starts: after a long pause the line alone with the lead-in;
// otherwise the coming line unsung and the line just sung kept beside it.
void LyricSequencer::drawTwoRowWaiting(int32_t t, QPainter& canvas) {
    TLyricRW& line = CurrentLine;
    const int64_t s = line.StartMs;
    // In mode 3 the lead-in stops at the line's start; in other modes it overlaps the sung line by
    // the overrun.
    const int64_t leadInEnd = style_.displayMode() == 3 ? s : s + LineOverrunMs;
    // Strictly greater here, so a pause of exactly LongPauseMs falls to the branches below.
    if (s - line.PrevEndMs > LongPauseMs) {
        line.SetLeadIn(true);
        if (within(t, s - LeadInMs, s)) {
            draw(line, LyricDrawing::Upcoming, t, canvas);
            afterDrawing();
        }
    } else if (line.LeadIn) {
        if (within(t, s - LeadInMs, leadInEnd)) {
            draw(line, LyricDrawing::Upcoming, t, canvas);
            afterDrawing();
        }
    } else if (within(t, line.PrevEndMs, s + LineOverrunMs)) {
        draw(line, LyricDrawing::Upcoming, t, canvas);
        afterDrawing();
        draw(line, LyricDrawing::PreviousKept, t, canvas);
        afterDrawing();
    }
}

// Any value other than 2 means one row. The size is the one given to LyricStart, and fonts are not
// reapplied.
void LyricSequencer::ChangeRows(int rows) {
    if (rows == 2) {
        RowsInUse = 2;
        loadRowPair(width_, height_);
    } else {
        RowsInUse = 1;
        placeOneRow(CurrentLine, width_, height_);
    }
}

void LyricSequencer::ClearLrcTable() {
    LrcTable.clear();
    LrcCursor = -1;
}

// The current line into its slot and the next one into the other.
void LyricSequencer::loadRowPair(int width, int height) {
    // Past the last line there is nothing to load.
    if (KscLineIndex >= lineCount()) return;
    loadLine(KscLineIndex, CurrentLine);
    placeInSlot(CurrentLine, KscLineIndex, width, height);
    if (KscLineIndex + 1 < lineCount()) {
        loadLine(KscLineIndex + 1, CompanionLine);
        placeInSlot(CompanionLine, KscLineIndex + 1, width, height);
    }
}

// The index must be in range; the callers check it against lineCount.
bool LyricSequencer::loadLine(int index, TLyricRW& line) {
    const KscLine& source = KscLines[size_t(index)];
    try {
        return line.ParseLine(source.Text);
    } catch (const ConversionError& e) {
        // Wraps the parse error with the file path and the line's place in the file.
        throw ConversionError(
            lyricFileError(lyricPath_, lyricLineError(source.FileLine, source.Text, e.what())));
    }
}

void LyricSequencer::applyFont(TLyricRW& line) {
    line.SetFont(style_.FontName, style_.FontSize, style_.Colour);
}

void LyricSequencer::placeOneRow(TLyricRW& line, int width, int height) {
    // Centred with half-even rounding: a width of 640 and a line of 301 give 169.5, which rounds
    // to 170. The bottom stands the vertical offset above the height.
    line.SetPosition(int32_t(roundHalfEven((int64_t(width) - line.LineWidth) / 2.0)),
                     wrap32(int64_t(height) - line.LineHeight - style_.VerticalOffset));
}

// Even lines take the upper-left slot, odd ones the lower-right; the lower
// slot stands on the sung line's height.
void LyricSequencer::placeInSlot(TLyricRW& line, int index, int width, int height) {
    // With height 480, line height 30 and offset 20, the upper slot's top is at 480 - 60 - 20 - 5
    // = 395 and the lower slot's at 480 - 30 - 20 = 430.
    if (index % 2 == 0) {
        line.SetPosition(
            style_.HorizontalOffset,
            wrap32(int64_t(height) - 2 * int64_t(line.LineHeight) - style_.VerticalOffset - 5));
    } else {
        line.SetPosition(wrap32(int64_t(width) - line.LineWidth - style_.HorizontalOffset),
                         wrap32(int64_t(height) - CurrentLine.LineHeight - style_.VerticalOffset));
    }
}

void LyricSequencer::draw(TLyricRW& line, LyricDrawing drawing, int32_t t, QPainter& canvas) {
    if (drawingListener_) drawingListener_(line, drawing);
    drawLyric(line, drawing, t, style_, canvas);
}

void LyricSequencer::afterDrawing() {
    if (afterDrawing_) afterDrawing_();
}

}  // namespace mtv
