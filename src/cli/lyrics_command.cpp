// mtvmaker lyrics FILE: the lyric document as the program reads it, or with
// --render the lyric drawing of one moment of the video.
#include "base/error.h"
#include "base/gb18030.h"
#include "base/json.h"
#include "base/numbers.h"
#include "base/text_lines.h"
#include "cli/command.h"
#include "lyrics/int32_wrap.h"
#include "lyrics/lrc_line_drawing.h"
#include "lyrics/lyric_files.h"
#include "lyrics/lyric_sequencer.h"
#include "project/project_state.h"

#include <QBuffer>
#include <QPainter>
#include <cmath>
#include <filesystem>
#include <optional>

namespace mtv::cli {
namespace {

// At 40 ms a frame, one second of the song is 25 frames.
constexpr double FrameMs = 40.0;  // the frames the render steps through
// Caps --at at one day, so a render steps through at most 86400 × 25 + 1 frames.
constexpr double MaxRenderSeconds = 86400;
// Upper bound for each side of --size WxH, checked in parsePictureSize.
constexpr int MaxPictureSide = 8192;

// Filled by readOptions. A width of 0 means no WxH was given, which --render refuses; adjustMs is
// subtracted from each frame's time.
struct LyricsOptions {
    std::string file;
    LyricStyle style;
    bool render = false;
    double atSeconds = 0;
    int width = 0, height = 0;
    int32_t adjustMs = 0;
    std::string out = "lyrics.png";
};

// Parses "WxH" into a picture size.
bool parsePictureSize(const std::string& text, int& width, int& height) {
    // Called only after readOptions has found an x or X, so "640x480" splits at a real position
    // into "640" and "480".
    const size_t x = text.find_first_of("xX");
    const auto w = parseInt32(text.substr(0, x)), h = parseInt32(text.substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > MaxPictureSide || *h > MaxPictureSide) return false;
    width = *w;
    height = *h;
    return true;
}

// Reads the options; a message when they are not usable.
std::optional<std::string> readOptions(const QCommandLineParser& parser, LyricsOptions& o) {
    // Exactly one FILE is accepted; no word or a second word is a usage error.
    if (parser.positionalArguments().size() != 1) return "lyrics 需要且只需要一个 FILE";
    o.file = u8(parser.positionalArguments().first());
    // The kind is taken from the file's name before anything is read.
    if (LyricKindOf(o.file) == LyricKindNone) return "FILE 须为 .lrc 或 .ksc 文件";
    if (parser.isSet("font")) o.style.FontName = u8(parser.value("font"));
    // --size takes the font size (N) or, for --render, the picture size (WxH).
    for (const QString& value : parser.values("size")) {
        const std::string text = u8(value);
        // Each --size value is applied in turn, so a later N replaces an earlier N and a later WxH
        // replaces an earlier WxH.
        if (text.find_first_of("xX") != std::string::npos) {
            if (!parsePictureSize(text, o.width, o.height))
                return "--size WxH 的宽和高须为 1 到 8192";
        } else {
            const auto size = parseInt32(text);
            if (!size || *size < LyricStyle::MinFontSize || *size > LyricStyle::MaxFontSize)
                return "--size N 的字号须为 10 到 72";
            o.style.FontSize = *size;
        }
    }
    o.render = parser.isSet("render");
    if (!o.render) {
        // Without --render these options are refused, naming the first one set in this list's
        // order.
        for (const char* name : {"at", "rows", "mode", "adjust", "out"})
            if (parser.isSet(name)) return std::string("--") + name + " 需要 --render";
        return std::nullopt;
    }
    const auto at = parseDecimal(u8(parser.value("at")));
    // The isSet test makes a missing --at an error whatever parseDecimal made of the absent value.
    if (!parser.isSet("at") || !at || *at < 0 || *at > MaxRenderSeconds)
        return "--render 需要 --at SECONDS（0 到 86400）";
    o.atSeconds = *at;
    // width stays 0 unless some --size value had the WxH form.
    if (o.width == 0) return "--render 需要 --size WxH";
    if (parser.isSet("rows")) {
        const auto rows = parseInt32(u8(parser.value("rows")));
        if (!rows || (*rows != 1 && *rows != 2)) return "--rows 须为 1 或 2";
        // Maps --rows 2 to selector index 0 and --rows 1 to index 1.
        o.style.RowsIndex = *rows == 1 ? 1 : 0;
    }
    if (parser.isSet("mode")) {
        const auto mode = parseInt32(u8(parser.value("mode")));
        if (!mode || *mode < 1 || *mode > 3) return "--mode 须为 1、2 或 3";
        // --mode 1 to 3 becomes display mode index 0 to 2.
        o.style.DisplayModeIndex = *mode - 1;
    }
    if (parser.isSet("adjust")) {
        const auto adjust = parseInt32(u8(parser.value("adjust")));
        // Any int32 is accepted, negative included.
        if (!adjust) return "--adjust 须为整数毫秒";
        o.adjustMs = *adjust;
    }
    if (parser.isSet("out")) o.out = u8(parser.value("out"));
    return std::nullopt;
}

// One parsed KSC line as JSON: GB texts are converted to UTF-8, and fileLine is the line's number
// in the source file.
Json kscLineJson(const TLyricRW& line, int fileLine) {
    Json pieces = Json::array(), words = Json::array();
    for (const auto& piece : line.Pieces) pieces.push(gbToUtf8(piece));
    for (const auto& w : line.Words) {
        Json word = Json::object();
        word.set("StartMs", w.StartMs)
            .set("EndMs", w.EndMs)
            .set("DurationMs", w.DurationMs)
            .set("Width", w.Width)
            .set("Height", w.Height);
        words.push(word);
    }
    Json j = Json::object();
    j.set("Line", fileLine)
        .set("StartMs", line.StartMs)
        .set("EndMs", line.EndMs)
        .set("DurationMs", line.DurationMs)
        .set("WordCount", line.WordCount)
        .set("DisplayText", gbToUtf8(line.DisplayText))
        .set("Pieces", pieces)
        .set("Words", words)
        .set("LineWidth", line.LineWidth)
        .set("LineHeight", line.LineHeight);
    return j;
}

Json kscDocumentJson(const std::string& gbText, const LyricStyle& style) {
    Json lines = Json::array();
    TLyricRW line;
    // A single line object serves every source line, so its font is set once before the loop.
    line.SetFont(style.FontName, style.FontSize, style.Colour);
    for (const KscLine& source : kscLinesOf(gbText)) {
        bool parsed = false;
        try {
            parsed = line.ParseLine(source.Text);
        } catch (const ConversionError& e) {
            // The conversion error is thrown again with the source line's number and text added,
            // which ends the whole document.
            throw ConversionError(lyricLineError(source.FileLine, source.Text, e.what()));
        }
        if (parsed) {
            lines.push(kscLineJson(line, source.FileLine));
        } else {
            Json rejected = Json::object();
            rejected.set("Line", source.FileLine).set("Parsed", false);
            lines.push(rejected);
        }
    }
    Json j = Json::object();
    j.set("Kind", "KSC").set("Lines", lines);
    return j;
}

Json lrcDocumentJson(const std::string& gbText) {
    // The LRC rows, with their tags, texts and times, go into the JSON as readLrcDocument gives
    // them, next to the document's offset.
    const LrcDocument doc = readLrcDocument(gbText);
    Json rows = Json::array();
    for (const auto& row : doc.Rows) {
        Json r = Json::object();
        r.set("Tag", row.Tag).set("Text", row.Text).set("TimeMs", row.TimeMs);
        rows.push(r);
    }
    Json j = Json::object();
    j.set("Kind", "LRC").set("Offset", doc.Offset).set("Rows", rows);
    return j;
}

void writePng(const QImage& image, const std::string& path) {
    // The PNG is encoded into memory first, so an encoding failure throws before anything is
    // written to the path.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) throw Error("无法把图片编码为 PNG");
    writeFileAtomically(pathFromUtf8(path),
                        std::string_view(buffer.data().constData(), size_t(buffer.size())));
}

// Steps the lyrics frame by frame as the generator does, up to --at, and
// draws the last frame over the new project's background colour.
Json renderFrame(const LyricsOptions& o) {
    LyricSequencer sequencer(o.style, o.adjustMs);
    sequencer.LyricStart(o.file, o.width, o.height);
    Json drawn = Json::array();
    bool lastFrame = false;
    // The listener records drawings only on the last frame. For PreviousKept it reports the
    // previous line's text and position instead of the current one.
    sequencer.setDrawingListener([&](const TLyricRW& line, LyricDrawing drawing) {
        if (!lastFrame) return;
        const bool previous = drawing == LyricDrawing::PreviousKept;
        Json d = Json::object();
        d.set("Drawing", lyricDrawingName(drawing))
            .set("Text", gbToUtf8(previous ? line.PrevText : line.DisplayText))
            .set("X", previous ? line.PrevX : line.X)
            .set("Y", previous ? line.PrevY : line.Y);
        drawn.push(d);
    });

    // The image is filled with the background only before the last frame, so the PNG shows what
    // the last step drew over the new project's background colour.
    QImage image(o.width, o.height, QImage::Format_RGB32);
    // The moment is rounded to whole milliseconds and divided by 40, with the fraction dropped,
    // plus one for frame 0. --at 1.03 gives 1030 / 40 = 25.75, so 26 frames, and the last one is
    // at 1000 ms.
    const int64_t frames = int64_t(std::llround(o.atSeconds * 1000) / FrameMs) + 1;
    int32_t t = 0;
    LyricStepResult result;
    for (int64_t frame = 0; frame < frames; ++frame) {
        lastFrame = frame == frames - 1;
        if (lastFrame) image.fill(toQColor(ProjectState().BackgroundColour));
        // With --adjust 0, frame 25 gives t = 1000. The adjustment is subtracted before abs32.
        t = abs32(roundHalfEven(double(frame) * FrameMs) - o.adjustMs);
        // A new painter for each frame ends when the iteration ends, so all painting has finished
        // before the image is used after the loop.
        QPainter canvas(&image);
        result = sequencer.LyricStep(t, &canvas, o.width, o.height,
                                     LyricSequencer::GenerationEarlySwitchMs);
    }
    // The LRC text of the last step is drawn only here, after the loop, through a round trip into
    // an Mcl image and back.
    if (result.lrcText) {
        MclImageHandle frameImage = MclImgCreate();
        MclDIBToImg(*frameImage, image);
        MclTextHandle text = makeLrcTextObject(o.style);
        drawLrcText(*frameImage, *text, *result.lrcText, o.style);
        image = MclImgToDIB(*frameImage);
    }
    writePng(image, o.out);

    // LyricTimeMs is the last frame's t; Frames is the count computed above.
    Json j = Json::object();
    j.set("Out", o.out)
        .set("Width", o.width)
        .set("Height", o.height)
        .set("Frames", frames)
        .set("LyricTimeMs", t)
        .set("Kind", sequencer.LyricKind == LyricKindKsc ? "KSC" : "LRC");
    // A KSC render reports the current line index and the recorded drawings; an LRC render reports
    // the cursor and the last text, or null when there is none.
    if (sequencer.LyricKind == LyricKindKsc) {
        j.set("KscLineIndex", sequencer.KscLineIndex).set("Drawn", drawn);
    } else {
        j.set("LrcCursor", sequencer.LrcCursor)
            .set("LrcText", result.lrcText ? Json(*result.lrcText) : Json());
    }
    return j;
}

int runLyrics(const QStringList& args) {
    QCommandLineParser parser;
    parser.addPositionalArgument("FILE", "歌词文件（.lrc 或 .ksc）。");
    parser.addOption({"font", "歌词字体（默认：新项目的字体，楷体_GB2312）。", "NAME"});
    parser.addOption(
        {"size", "字号 N（10 到 72，默认 18）；用 --render 时也可为图片大小 WxH。", "N|WxH"});
    parser.addOption({"render", "把某一时刻的歌词画成 PNG 图片。"});
    parser.addOption({"at", "要绘制的时刻，单位为歌曲的秒数。", "SECONDS"});
    parser.addOption({"rows", "KSC 歌词的行数：1 或 2（默认 2）。", "ROWS"});
    parser.addOption({"mode", "KSC 显示方式：1、2 或 3（默认 3）。", "MODE"});
    parser.addOption({"adjust", "歌词时间调整，单位毫秒（默认 0）。", "MS"});
    parser.addOption({"out", "要写入的 PNG 文件（默认 lyrics.png）。", "PNG"});
    parseOrExit(
        parser, args,
        "以 JSON 打印 FILE 的歌词内容：KSC 的各行及其定时片段和大小，或 LRC 的偏移和各行。\n"
        "用 --render 时，像生成视频一样逐帧（每帧 40 毫秒）推进歌词，\n"
        "把 --at 时刻的歌词画在背景色上。");
    LyricsOptions options;
    // Option problems are reported before the lyric file is opened.
    if (const auto problem = readOptions(parser, options)) return usageError(*problem);
    try {
        // The capped reader refuses a device or a pipe, which would never end
        // or would block the read.
        const std::string text =
            lyricTextAsGb(readFileBytes(pathFromUtf8(options.file), LineFileMaxBytes));
        if (options.render) {
            printLine(renderFrame(options).dump());
        } else {
            // The kind is decided again from the file name, as readOptions did.
            Json doc = LyricKindOf(options.file) == LyricKindKsc
                           ? kscDocumentJson(text, options.style)
                           : lrcDocumentJson(text);
            printLine(doc.dump());
        }
    } catch (const Error& e) {
        // Any Error from reading, parsing or writing becomes a failure message and its exit code,
        // and no JSON is printed.
        return failure(e.what());
    }
    return ExitOk;
}

// Registers the command as "lyrics", so main's search over commands() finds it.
const CommandRegistration registration{
    {"lyrics", "按程序的读法打印歌词文件，或绘制某一时刻", runLyrics}};

}  // namespace
}  // namespace mtv::cli
