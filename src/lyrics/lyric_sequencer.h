#pragma once
// Which lyric line is on screen at each preview tick and each generated frame,
// where it stands and how it is drawn. The song preview and the video
// generator drive the same sequencer: LyricStart when they start, LyricStep for
// every tick or frame with the lyric time of that moment.
#include "lyrics/lrc_document.h"
#include "lyrics/lyric_files.h"
#include "lyrics/lyric_line.h"
#include "lyrics/lyric_modes.h"
#include "lyrics/lyric_style.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace mtv {

// What a step leaves for its caller.
struct LyricStepResult {
    // LRC: the cursor row's text, which the caller draws centred near the
    // bottom (the preview on its picture, the generator into the frame).
    std::optional<std::string> lrcText;
    // The text of the line on screen, for the preview's text box (UTF-8):
    // the LRC cursor row, or the KSC line being sung.
    std::optional<std::string> shownText;
};

class LyricSequencer {
public:
    static constexpr int32_t LineOverrunMs = 100;  // a line stays sung this long after its end
    static constexpr int32_t LongPauseMs = 18000;  // a pause that earns a lead-in
    static constexpr int32_t LeadInMs = 3000;      // how long a line waits on screen after one
    static constexpr int PreviewEarlySwitchMs = 0;
    static constexpr int GenerationEarlySwitchMs = 400;

    // The style and the timing adjustment are read live: display mode and
    // colours at every step, font and offsets whenever a line is loaded or
    // placed, as the user changes them.
    LyricSequencer(const LyricStyle& style, const int32_t& lyricAdjustMs);

    // Prepares for a run over a surface of W x H pixels. Throws mtv::Error
    // when an LRC file cannot be read, ConversionError for a malformed line.
    void LyricStart(const std::string& lyricPath, int width, int height);

    // Advances to lyric time t and draws. KSC lines are drawn on `canvas`
    // (without one they neither advance nor draw); LRC rows are handed back.
    // `lrcEarlySwitchMs` is 0 for the preview and 400 for generation.
    LyricStepResult LyricStep(int32_t t, QPainter* canvas, int width, int height,
                              int lrcEarlySwitchMs);

    // The rows selector changed (1 or 2), also during playback.
    void ChangeRows(int rows);

    // Stopping playback forgets the LRC rows; the KSC state stays.
    void ClearLrcTable();

    // Called after each drawing of the other row and of the pause display in
    // two-row mode; the generator lets pending window messages run there.
    void setAfterDrawing(std::function<void()> hook) { afterDrawing_ = std::move(hook); }

    // Told of every drawing just before it is painted (which line, which
    // kind), for reports of what a frame shows.
    using DrawingListener = std::function<void(const TLyricRW& line, LyricDrawing drawing)>;
    void setDrawingListener(DrawingListener listener) { drawingListener_ = std::move(listener); }

    int LyricKind = LyricKindNone;
    std::vector<LrcRow> LrcTable;
    int LrcCursor = -1;
    std::vector<KscLine> KscLines;
    int KscLineIndex = 0;
    int GapParity = -1;
    TLyricRW CurrentLine;
    TLyricRW CompanionLine;
    int RowsInUse = 2;

private:
    int lineCount() const { return int(KscLines.size()); }
    bool loadLine(int index, TLyricRW& line);
    void applyFont(TLyricRW& line);
    void placeOneRow(TLyricRW& line, int width, int height);
    void placeInSlot(TLyricRW& line, int index, int width, int height);
    void loadRowPair(int width, int height);
    void draw(TLyricRW& line, LyricDrawing drawing, int32_t t, QPainter& canvas);
    void afterDrawing();

    void stepLrc(int32_t t, int lrcEarlySwitchMs, LyricStepResult& result);
    void stepOneRow(int32_t t, QPainter& canvas, int width, int height, LyricStepResult& result);
    void stepTwoRows(int32_t t, QPainter& canvas, int width, int height, LyricStepResult& result);
    void drawTwoRowWaiting(int32_t t, QPainter& canvas);

    const LyricStyle& style_;
    const int32_t& lyricAdjustMs_;
    std::string lyricPath_;  // for the messages about its lines
    int width_ = 0;
    int height_ = 0;
    std::function<void()> afterDrawing_;
    DrawingListener drawingListener_;
};

}  // namespace mtv
