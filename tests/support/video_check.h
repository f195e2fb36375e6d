#pragma once
// Reading generated videos back: what ffprobe sees in them, and what the disc
// authoring tools say about them.
#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

namespace mtv::test {

struct StreamFacts {
    std::string codec;
    int width = 0, height = 0;
    std::string frameRate;      // "25/1"
    std::string displayAspect;  // "4:3"
    int64_t packets = 0;        // for MPEG video: the frames
    int sampleRate = 0;
    int channels = 0;
    double seconds = 0;
};

struct VideoFacts {
    bool read = false;
    StreamFacts video, audio;
};

VideoFacts probeVideo(const std::filesystem::path& file);

// The decoded frames of the given numbers (from 0), in that order; a frame
// the video does not have is missing from the answer.
std::vector<QImage> decodeFrames(const std::filesystem::path& video,
                                 const std::vector<int>& numbers);

struct ToolRun {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

// Runs a program in `folder` with `env` added to the environment.
ToolRun runTool(const std::string& program, const std::vector<std::string>& args,
                const std::filesystem::path& folder, const std::vector<std::string>& env = {});

// The lines of a tool's output that warn or report an error.
std::vector<std::string> complaints(const std::string& output);

}  // namespace mtv::test
