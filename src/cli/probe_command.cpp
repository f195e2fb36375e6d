// mtvmaker probe FILE: what the media probe reads of a file.
#include "base/gb18030.h"
#include "base/json.h"
#include "cli/command.h"
#include "cli/project_json.h"
#include "media/probe.h"

namespace mtv::cli {
namespace {

int runProbe(const QStringList& args) {
    QCommandLineParser parser;
    parser.addPositionalArgument("FILE", "The media file to probe.");
    parseOrExit(parser, args,
                "Prints the media probe's fields and the clip texts of FILE as JSON.");
    if (parser.positionalArguments().size() != 1) return usageError("probe needs exactly one FILE");

    Tvideoaudioinfo probe;
    probe.FileName = u8(parser.positionalArguments().first());
    if (const auto problem = notARegularFile(probe.FileName)) return failure(*problem);
    probe.Probe();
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
    out.set("ClipInfo", clipJson(clip));
    printLine(out.dump());
    return ExitOk;
}

const CommandRegistration registration{
    {"probe", "Prints what the media probe reads of a file", runProbe}};

}  // namespace
}  // namespace mtv::cli
