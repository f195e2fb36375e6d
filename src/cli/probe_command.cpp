// mtvmaker probe FILE: what the media probe reads of a file.
#include "base/gb18030.h"
#include "base/json.h"
#include "cli/command.h"
#include "cli/project_json.h"
#include "media/probe.h"

namespace mtv::cli {
namespace {

// The command takes exactly one positional FILE; no word or two words are both a usage error,
// reported before any file is touched.
int runProbe(const QStringList& args) {
    QCommandLineParser parser;
    parser.addPositionalArgument("FILE", "要探测的媒体文件。");
    parseOrExit(parser, args, "以 JSON 打印媒体探测读到的 FILE 的各项和片段信息。");
    if (parser.positionalArguments().size() != 1) return usageError("probe 需要且只需要一个 FILE");

    Tvideoaudioinfo probe;
    probe.FileName = u8(parser.positionalArguments().first());
    // A path that is not a regular file ends the command with that problem as the failure, so
    // Probe() never runs on a folder or a missing path.
    if (const auto problem = notARegularFile(probe.FileName)) return failure(*problem);
    probe.Probe();
    // ClipInfo is built from the same probe after Probe() has filled its fields, so the nested
    // clip and the raw fields printed beside it come from one reading of the file.
    const ClipInfo clip = ClipInfo::fromProbe(probe);

    Json out = Json::object();
    out.set("FileName", probe.FileName)
        .set("Width", probe.Width)
        .set("Height", probe.Height)
        .set("VideoBitRate", probe.VideoBitRate)
        .set("FrameRate", probe.FrameRate)
        .set("VideoSeconds", probe.VideoSeconds)
        .set("FrameCount", probe.FrameCount)
        .set("AudioBitRate", probe.AudioBitRate)
        .set("SamplingRate", probe.SamplingRate)
        .set("Channels", probe.Channels)
        .set("Resolution", probe.Resolution)
        .set("AudioSeconds", probe.AudioSeconds)
        .set("SamplingCount", probe.SamplingCount)
        .set("HasVideo", probe.HasVideo)
        .set("HasAudio", probe.HasAudio);
    // The clip goes in as a nested object under "ClipInfo", after the raw probe fields.
    out.set("ClipInfo", clipJson(clip));
    printLine(out.dump());
    return ExitOk;
}

const CommandRegistration registration{{"probe", "打印媒体探测从文件中读到的内容", runProbe}};

}  // namespace
}  // namespace mtv::cli
