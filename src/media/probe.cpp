/*
 * Reads a media file's picture size, rates, lengths and audio format through libmediainfo and
 * turns the library's texts into numbers. `Probe` resets every result field except the file name,
 * opens the file through a handle that closes and deletes it when it goes out of scope, and reads
 * the first video and audio stream. Play times go through `ParsePlayTime`. `ClipInfo` turns one
 * probe back into display texts.
 */
#include "media/probe.h"

#include "base/numbers.h"

#ifndef UNICODE
#define UNICODE
#endif
#include <MediaInfoDLL/MediaInfoDLL_Static.h>

#include <QString>
#include <vector>

namespace mtv {
namespace {

// The probe's reading of an integer: leading digits only would be too lenient,
// a text that is not wholly a number gives 0.
int64_t integerOrZero(const std::string& text) { return parseInt64(text).value_or(0); }

// Reads the leading two-character field of a time text compared as bytes.
bool firstTwoBetween(std::string_view text, std::string_view low, std::string_view high) {
    // Compares the first two bytes as text, so "05" lies between "00" and "24", and a text shorter
    // than two bytes compares on what it has.
    const std::string_view head = text.substr(0, 2);
    return head >= low && head <= high;
}

// Gives whatever `parseInt64` gives for the whole text, or 0 when it gives no value.
int64_t leadingInteger(std::string_view text) { return parseInt64(text).value_or(0); }

class MediaInfoHandle {
public:
    MediaInfoHandle() : handle_(MediaInfo_New()) {}
    ~MediaInfoHandle() {
        MediaInfo_Close(handle_);
        MediaInfo_Delete(handle_);
    }
    MediaInfoHandle(const MediaInfoHandle&) = delete;
    MediaInfoHandle& operator=(const MediaInfoHandle&) = delete;

    bool open(const std::wstring& name) { return MediaInfo_Open(handle_, name.c_str()) != 0; }

    // Stream 0 of each kind is asked. A null answer gives an empty text, which the callers read as
    // 0.
    std::string get(MediaInfo_stream_C kind, const wchar_t* parameter) {
        const wchar_t* value =
            MediaInfo_Get(handle_, kind, 0, parameter, MediaInfo_Info_Text, MediaInfo_Info_Name);
        if (!value) return {};
        return QString::fromWCharArray(value).toStdString();
    }

private:
    void* handle_;
};

}  // namespace

// Traced: "01:02:03.45" gives fraction 45·10 = 450. The first colon's field "01" is in 00–24 and a
// second colon follows, so hours is 1 and the rest becomes "02:03", giving minutes 2 and seconds
// 3. The total is 3723.45.
double ParsePlayTime(std::string_view text) {
    // Fraction: two digits are hundredths, any other count milliseconds.
    int64_t fraction = 0;
    const size_t dot = text.find('.');
    if (dot != std::string_view::npos) {
        std::string digits;
        for (char c : text.substr(dot + 1))
            if (c != ' ') digits += c;
        fraction = leadingInteger(digits);
        // Two digits are scaled to milliseconds, so ".45" becomes 450.
        if (digits.size() == 2) fraction *= 10;
    }
    std::string_view rest = dot == std::string_view::npos ? text : text.substr(0, dot);

    int64_t hours = 0, minutes = 0, seconds = 0;
    size_t colon = rest.find(':');
    if (colon != std::string_view::npos && firstTwoBetween(rest, "00", "24")) {
        hours = leadingInteger(rest.substr(0, colon));
        const std::string_view after = rest.substr(colon + 1);
        const size_t second = after.find(':');
        // With only one colon ("05:30"), the first field was minutes: hours goes back to 0 and
        // "05:30" is read as 5 minutes and 30 seconds.
        if (second != std::string_view::npos) {
            rest = after;
            colon = second;
        } else {
            hours = 0;
        }
    }
    if (colon != std::string_view::npos && firstTwoBetween(rest, "00", "59")) {
        // Only the two characters after the colon are seconds.
        seconds = leadingInteger(rest.substr(colon + 1, 2));
        minutes = leadingInteger(rest.substr(0, colon));
    }
    // In floating point: a forged header's hour count overflows whole numbers.
    return double(seconds) + 3600.0 * double(hours) + 60.0 * double(minutes) +
           double(fraction) / 1000.0;
}

// Resets every field to its default while keeping FileName, so a repeated `Probe` keeps no stale
// figures.
void Tvideoaudioinfo::clear() {
    const std::string name = FileName;
    *this = Tvideoaudioinfo();
    FileName = name;
}

void Tvideoaudioinfo::Probe() {
    clear();
    MediaInfoHandle info;
    // The library takes at most 259 wide characters; a longer name reaches it
    // empty, so its probe finds nothing.
    std::wstring name = QString::fromStdString(FileName).toStdWString();
    if (name.size() > 259) name.clear();
    if (!info.open(name)) return;

    // This libmediainfo answers these names (case-sensitive); "Resolution" is
    // answered as "BitDepth".
    Width = int(integerOrZero(info.get(MediaInfo_Stream_Video, L"Width")));
    Height = int(integerOrZero(info.get(MediaInfo_Stream_Video, L"Height")));
    VideoBitRate = info.get(MediaInfo_Stream_Video, L"BitRate/String");
    FrameRate = parseDecimalOr(info.get(MediaInfo_Stream_Video, L"FrameRate"), 0);
    VideoSeconds = ParsePlayTime(info.get(MediaInfo_Stream_Video, L"PlayTime/String3"));
    FrameCount = integerOrZero(info.get(MediaInfo_Stream_Video, L"FrameCount"));
    // A video counts only with a nonzero size and a positive length.
    HasVideo = Width != 0 && Height != 0 && VideoSeconds > 0;

    AudioBitRate = info.get(MediaInfo_Stream_Audio, L"BitRate/String");
    SamplingRate = info.get(MediaInfo_Stream_Audio, L"SamplingRate/String");
    Channels = int(integerOrZero(info.get(MediaInfo_Stream_Audio, L"Channel(s)")));
    Resolution = int(integerOrZero(info.get(MediaInfo_Stream_Audio, L"BitDepth")));
    AudioSeconds = ParsePlayTime(info.get(MediaInfo_Stream_Audio, L"PlayTime/String3"));
    SamplingCount = integerOrZero(info.get(MediaInfo_Stream_Audio, L"SamplingCount"));
    HasAudio = AudioSeconds > 0;
}

double ClipInfo::secondsValue() const { return parseDecimalOr(Seconds, 0); }

ClipInfo ClipInfo::fromProbe(const std::string& path) {
    Tvideoaudioinfo probe;
    probe.FileName = path;
    probe.Probe();
    return fromProbe(probe);
}

ClipInfo ClipInfo::fromProbe(const Tvideoaudioinfo& probe) {
    ClipInfo clip;
    clip.Path = probe.FileName;
    clip.Seconds = formatGeneral(probe.VideoSeconds);
    clip.FramesPerSecond = formatGeneral(probe.FrameRate);
    clip.Width = std::to_string(probe.Width);
    clip.Height = std::to_string(probe.Height);
    return clip;
}

}  // namespace mtv
