/*
 * Helpers shared by the benches: running outside programs with their output and errors merged,
 * building ffmpeg command lines, and reading figures back from that output. printChildFigures
 * writes the very line that readChildFigures matches, so the two formats must change together.
 */
#include "bench/bench_tools.h"

#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sys/resource.h>

namespace mtv::bench {

Outcome run(const QString& program, const QStringList& args) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    Outcome o;
    // With no timeout this waits until the program ends; if it never ran, the outcome stays not ok
    // with empty output.
    if (!process.waitForFinished(-1)) return o;
    o.out = process.readAll().toStdString();
    // A crash or a nonzero exit code both count as failure.
    o.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!o.ok) std::fprintf(stderr, "%s failed:\n%s\n", qPrintable(program), o.out.c_str());
    return o;
}

Outcome ffmpeg(QStringList args) {
    args.prepend("-nostdin");
    // Prepending in this order leaves the arguments starting "-y -nostdin".
    args.prepend("-y");
    return run("ffmpeg", args);
}

double ffmpegFps(const std::string& output, double frames) {
    std::smatch m;
    static const std::regex rtime(R"(rtime=([\d.]+)s)");
    if (!std::regex_search(output, m, rtime)) return 0;
    // For example, 1500 frames with rtime=12.5s gives 120 frames per second.
    return frames / std::stod(m[1]);
}

QStringList targetEncodeArgs(const char* target, const QStringList& input, const QString& song,
                             const QString& out) {
    return QStringList{"-y", "-nostdin", "-benchmark", "-hide_banner", "-nostats"} + input +
           QStringList{"-i", song, "-shortest", "-target", target, out};
}

QStringList rawFrameInput(int width, int height, const QString& source) {
    return {"-f", "rawvideo", "-pix_fmt", "yuv420p", "-s", QString("%1x%2").arg(width).arg(height),
            "-r", "25",       "-i",       source};
}

BenchLengths readBenchLengths(const std::vector<std::string>& args, int shortestSeconds,
                              BenchLengths lengths) {
    // Options are read in pairs, so a trailing option without a value is ignored; atoi turns a
    // non-number into 0, which the lower bounds then raise.
    for (size_t i = 0; i + 1 < args.size(); i += 2) {
        const int value = std::atoi(args[i + 1].c_str());
        if (args[i] == "--seconds") lengths.seconds = std::max(shortestSeconds, value);
        if (args[i] == "--long") lengths.longSeconds = std::max(shortestSeconds, value);
        if (args[i] == "--repeat") lengths.repeats = std::max(1, value);
    }
    return lengths;
}

void printPeakMemory(const char* what, int seconds, double peakMb, int longSeconds,
                     double longPeakMb) {
    std::printf("%s: %d s song %.1f MB, %d s song %.1f MB (%+.1f %%)\n", what, seconds, peakMb,
                longSeconds, longPeakMb, 100 * (longPeakMb / peakMb - 1));
}

void printChildFigures(long long frames, double seconds) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("frames=%lld seconds=%.4f peak_kb=%ld\n", frames, seconds, usage.ru_maxrss);
}

ChildFigures readChildFigures(const Outcome& child) {
    std::smatch m;
    static const std::regex figures(R"(frames=(\d+) seconds=([\d.]+) peak_kb=(\d+))");
    // Zero figures mean no figure to the callers, which treat a value of 0 or below as a failure.
    if (!child.ok || !std::regex_search(child.out, m, figures)) return {};
    // The kilobytes become megabytes; frames=1500 seconds=30 gives 50 frames per second.
    return {std::stod(m[1]) / std::stod(m[2]), std::stod(m[3]) / 1024};
}

}  // namespace mtv::bench
