#pragma once
// The media probe: length, frame rate and picture size of a media file, read
// with libmediainfo.
#include <cstdint>
#include <string>
#include <string_view>

namespace mtv {

// "HH:MM:SS.mmm" or "MM:SS.mmm" to seconds; a fraction of two digits is
// hundredths, any other count of digits milliseconds ("00:00:05.5" is 5.005).
double ParsePlayTime(std::string_view text);

// The result of one probe. Create one per use, set FileName, call Probe.
class Tvideoaudioinfo {
public:
    std::string FileName;  // UTF-8 path

    int Width = 0;
    int Height = 0;
    std::string VideoBitRate;
    double FrameRate = 0;
    double VideoSeconds = 0;
    int64_t FrameCount = 0;

    std::string AudioBitRate;
    std::string SamplingRate;
    int Channels = 0;
    int Resolution = 0;
    double AudioSeconds = 0;
    int64_t SamplingCount = 0;

    bool HasVideo = false;
    bool HasAudio = false;

    // Fills every field from FileName, replacing a previous probe. A file the
    // library cannot open leaves all numbers 0 and both flags false.
    void Probe();

private:
    void clear();
};

// A clip as the title window shows it: its path and its probe as texts.
struct ClipInfo {
    std::string Path;             // empty: no clip
    std::string Seconds;          // general number format
    std::string FramesPerSecond;  // general number format
    std::string Width;
    std::string Height;

    bool isSet() const { return !Path.empty(); }
    // The seconds read back as a decimal number, 0 when not a number.
    double secondsValue() const;
    // Probes `path` and fills every field from it.
    static ClipInfo fromProbe(const std::string& path);
    static ClipInfo fromProbe(const Tvideoaudioinfo& probe);
    void clear() { *this = ClipInfo(); }
};

}  // namespace mtv
