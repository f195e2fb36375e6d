/*
 * Runs the external tools ffprobe and ffmpeg through runTool and turns their output into facts
 * tests can check. probeVideo parses ffprobe's JSON list of streams. decodeFrames has ffmpeg write
 * the chosen frames as PNG files into a scratch folder, then loads them back. complaints filters a
 * tool's output down to its warning and error lines. Each call waits at most two minutes for the
 * tool to end.
 */
#include "support/video_check.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <cstdio>
#include <sstream>

namespace mtv::test {

ToolRun runTool(const std::string& program, const std::vector<std::string>& args,
                const std::filesystem::path& folder, const std::vector<std::string>& env) {
    QStringList list;
    for (const auto& a : args) list << QString::fromStdString(a);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Each entry is NAME=value, split at the first '='; the entries override the inherited
    // environment.
    for (const auto& entry : env) {
        const auto eq = entry.find('=');
        environment.insert(QString::fromStdString(entry.substr(0, eq)),
                           QString::fromStdString(entry.substr(eq + 1)));
    }
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QString::fromStdString(folder.string()));
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QString::fromStdString(program), list);
    ToolRun run;
    // A tool that does not start, or runs past 120 s, leaves the run at exit code -1 with no
    // output.
    if (!process.waitForFinished(120000)) return run;
    // A crash also reports -1, so only a normal exit gives the tool's own code.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = process.readAll().toStdString();
    return run;
}

VideoFacts probeVideo(const std::filesystem::path& file) {
    // -count_packets is what fills nb_read_packets, which is read below as the packet count.
    const ToolRun run = runTool(
        "ffprobe", {"-v", "error", "-count_packets", "-show_streams", "-of", "json", file.string()},
        file.parent_path());
    VideoFacts facts;
    if (run.exitCode != 0) return facts;
    const QJsonArray streams = QJsonDocument::fromJson(QByteArray::fromStdString(run.output))
                                   .object()
                                   .value("streams")
                                   .toArray();
    // Each stream fills one StreamFacts. ffprobe writes some numbers as JSON strings, hence the
    // toString calls before converting. A later stream of the same type replaces an earlier one.
    for (const auto& value : streams) {
        const QJsonObject s = value.toObject();
        StreamFacts f;
        f.codec = s.value("codec_name").toString().toStdString();
        f.width = s.value("width").toInt();
        f.height = s.value("height").toInt();
        f.frameRate = s.value("r_frame_rate").toString().toStdString();
        f.displayAspect = s.value("display_aspect_ratio").toString().toStdString();
        f.packets = s.value("nb_read_packets").toString().toLongLong();
        f.sampleRate = s.value("sample_rate").toString().toInt();
        f.channels = s.value("channels").toInt();
        f.seconds = s.value("duration").toString().toDouble();
        (s.value("codec_type").toString() == "video" ? facts.video : facts.audio) = f;
    }
    // read becomes true once ffprobe lists any stream at all.
    facts.read = !streams.isEmpty();
    return facts;
}

std::vector<QImage> decodeFrames(const std::filesystem::path& video,
                                 const std::vector<int>& numbers) {
    const std::filesystem::path folder = video.parent_path() / "decoded-frames";
    // Clearing the folder stops PNGs from an earlier call being read as this call's frames.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::vector<int> sorted = numbers;
    std::sort(sorted.begin(), sorted.end());
    std::string select;
    // Builds an expression such as eq(n\,3)+eq(n\,7). The comma is escaped so that the filter
    // graph does not split the expression there.
    for (int n : sorted)
        select += (select.empty() ? "" : "+") + ("eq(n\\," + std::to_string(n) + ")");
    // With -vsync 0 each selected frame is written once, numbered from 0001 in stream order, which
    // is the sorted order.
    const ToolRun run =
        runTool("ffmpeg",
                {"-y", "-nostdin", "-loglevel", "error", "-i", video.string(), "-vf",
                 "select=" + select, "-vsync", "0", (folder / "%04d.png").string()},
                folder);
    std::vector<QImage> frames;
    if (run.exitCode != 0) return frames;
    for (int n : numbers) {
        // A frame's rank in the sorted list names its file: for numbers {7, 3}, 7 reads 0002.png
        // and 3 reads 0001.png.
        const auto at = std::find(sorted.begin(), sorted.end(), n) - sorted.begin();
        char name[16];
        std::snprintf(name, sizeof name, "%04d.png", int(at) + 1);
        QImage frame(QString::fromStdString((folder / name).string()));
        // The first frame without a file ends the list.
        if (frame.isNull()) break;
        // Converting to RGB32 lets frames be compared pixel by pixel with pictures made in that
        // format.
        frames.push_back(frame.convertToFormat(QImage::Format_RGB32));
    }
    std::filesystem::remove_all(folder);
    return frames;
}

std::vector<std::string> complaints(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    // Matches are case-sensitive substrings anywhere in the line, so a line containing ERROR also
    // counts.
    for (std::string line; std::getline(in, line);)
        if (line.find("WARN") != std::string::npos || line.find("ERR") != std::string::npos)
            lines.push_back(line);
    return lines;
}

}  // namespace mtv::test
