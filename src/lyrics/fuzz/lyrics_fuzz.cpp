// Feeds arbitrary bytes through the lyric readers the way a lyric file goes:
// encoding detection, the KSC line object (parse, sweep, draw), the LRC
// reader, and a short run of the sequencer over the karaoke lines.
//
//   CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DMTVMAKER_FUZZ=ON
//   ninja -C build-fuzz lyrics_fuzz
//   build-fuzz/bin/lyrics_fuzz -dict=src/lyrics/fuzz/lyrics.dict -max_total_time=600 CORPUS_DIR
#include "base/error.h"
#include "base/startup.h"
#include "lyrics/lrc_document.h"
#include "lyrics/lyric_files.h"
#include "lyrics/lyric_line.h"
#include "lyrics/lyric_modes.h"
#include "lyrics/lyric_sequencer.h"
#include "lyrics/lyric_time.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <string_view>

namespace {

using namespace mtv;

constexpr size_t MaxLinesToRun = 6;
constexpr size_t MaxDrawnBytes = 200;

void drawEveryWay(TLyricRW& line, int32_t t, QPainter& canvas) {
    if (line.DisplayText.size() > MaxDrawnBytes) return;
    LyricStyle style;
    for (int mode = 0; mode < 3; ++mode) {
        style.DisplayModeIndex = mode;
        for (auto drawing :
             {LyricDrawing::SungLine, LyricDrawing::OtherRowPrevious, LyricDrawing::OtherRowNext,
              LyricDrawing::Upcoming, LyricDrawing::PreviousKept})
            drawLyric(line, drawing, t, style, canvas);
    }
}

void parseEachLine(const std::vector<KscLine>& lines, QPainter& canvas) {
    TLyricRW line;
    for (const auto& source : lines) {
        try {
            if (!line.ParseLine(source.Text)) continue;
        } catch (const ConversionError&) {
            continue;
        }
        for (int32_t t : {line.StartMs, line.EndMs, int32_t(line.StartMs / 2 + line.EndMs / 2)}) {
            line.WordAt(t);
            line.SungWidth(t);
        }
        line.KeepAsPrevious();
        line.SetLeadIn(true);
        drawEveryWay(line, line.StartMs - 1500, canvas);
    }
}

// Steps through the moments where the sequencing changes its mind.
void runSequencer(const std::vector<KscLine>& lines, uint8_t selector, QPainter& canvas) {
    LyricStyle style;
    style.RowsIndex = selector & 1;
    style.DisplayModeIndex = (selector >> 1) % 3;
    const int32_t adjust = 0;
    LyricSequencer sequencer(style, adjust);
    sequencer.LyricKind = LyricKindKsc;
    sequencer.KscLines.assign(lines.begin(), lines.begin() + std::min(lines.size(), MaxLinesToRun));
    try {
        sequencer.ChangeRows(style.rows());
    } catch (const ConversionError&) {
    }
    TLyricRW probe;
    for (const auto& source : sequencer.KscLines) {
        try {
            if (!probe.ParseLine(source.Text)) continue;
        } catch (const ConversionError&) {
            continue;
        }
        for (int64_t t :
             {int64_t(probe.StartMs) - 3000, int64_t(probe.StartMs),
              int64_t(probe.StartMs) + probe.DurationMs / 2, int64_t(probe.EndMs) + 101}) {
            try {
                sequencer.LyricStep(int32_t(t), &canvas, 64, 48,
                                    LyricSequencer::GenerationEarlySwitchMs);
            } catch (const ConversionError&) {
            }
        }
    }
}

}  // namespace

// fontconfig keeps its caches until the process ends; the application object
// lives as long, so the exit-time leak check would only report those.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    mtv::prepareProcess();
    static QGuiApplication app(*argc, *argv);
    mtv::prepareFonts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    QImage image(64, 48, QImage::Format_RGB32);
    QPainter canvas(&image);

    const std::string gb = lyricTextAsGb(bytes);
    const std::vector<KscLine> lines = kscLinesOf(gb);
    parseEachLine(lines, canvas);
    if (!lines.empty()) runSequencer(lines, size ? data[0] : 0, canvas);

    TLyricRW whole;
    try {
        whole.ParseLine(bytes);
    } catch (const ConversionError&) {
    }
    try {
        readLrcDocument(gb);
    } catch (const ConversionError&) {
    }
    for (auto read : {&ParseTime, &LrcTimeToMs}) {
        try {
            read(bytes.substr(0, 64));
        } catch (const ConversionError&) {
        }
    }
    return 0;
}
