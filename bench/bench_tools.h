#pragma once
// What the benches share: running outside programs, the ffmpeg command line
// and its own timing, and the frames a conversion child process reports.
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace mtv::bench {

struct Outcome {
    bool ok = false;
    std::string out;  // standard output and error together
};

// Runs a program to its end; a failure is told on standard error.
Outcome run(const QString& program, const QStringList& args);
// The ffmpeg command line, overwriting its output, never reading the terminal.
Outcome ffmpeg(QStringList args);

// Frames per second from ffmpeg's own time for its encoding loop
// (-benchmark), without its start-up; 0 when it printed none.
double ffmpegFps(const std::string& output, double frames);

// The arguments that encode `input` with the song to a disc format (its
// -target), timing the encoding loop.
QStringList targetEncodeArgs(const char* target, const QStringList& input, const QString& song,
                             const QString& out);

// A raw yuv420p frame of w x h at 25 frames a second as ffmpeg's input.
QStringList rawFrameInput(int width, int height, const QString& source);

// The song lengths and repeats a bench takes: --seconds S --long L --repeat N.
struct BenchLengths {
    int seconds = 60;
    int longSeconds = 240;
    int repeats = 3;
};
BenchLengths readBenchLengths(const std::vector<std::string>& args, int shortestSeconds,
                              BenchLengths lengths = {});

// The line about peak memory by song length.
void printPeakMemory(const char* what, int seconds, double peakMb, int longSeconds,
                     double longPeakMb);

// What a converter child prints: frames made, seconds taken, peak memory.
struct ChildFigures {
    double fps = 0;
    double peakMb = 0;
};
void printChildFigures(long long frames, double seconds);
ChildFigures readChildFigures(const Outcome& child);

}  // namespace mtv::bench
