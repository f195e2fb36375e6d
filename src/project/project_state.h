#pragma once
// The one project of a run, as the main window's controls show it.
#include "base/colour.h"
#include "lyrics/lyric_style.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mtv {

// One row of the photo list; all four fields are texts.
struct PhotoEntry {
    std::string Number;       // 1-based position, as stored
    std::string SourcePath;   // the photo file
    std::string SaveState;    // "0" new, "1" pre-processed
    std::string BorderIndex;  // empty, or the border's position in the border list

    bool isPrepared() const { return SaveState == "1"; }
    bool operator==(const PhotoEntry&) const = default;
};

struct ProjectState {
    static constexpr int MinStaySeconds = 2, MaxStaySeconds = 30;
    static constexpr int MinTransitionSeconds = 1, MaxTransitionSeconds = 5;
    static constexpr std::array<const char*, 4> FrameRateTexts = {"24", "25", "30", "50"};
    static constexpr std::array<const char*, 3> VideoTypeTexts = {"VCD", "SVCD", "DVD"};

    std::string SongPath;
    std::string LyricPath;
    int32_t LyricAdjustMs = 0;
    std::vector<PhotoEntry> Photos;
    std::vector<std::string> PreparedPaths;
    std::string OutputFolder;
    std::string MtvName;
    int StaySeconds = 5;
    int TransitionSeconds = 2;
    int FrameRateIndex = 1;  // selector position; -1: no choice
    int VideoTypeIndex = 0;  // selector position; -1: no choice
    ColourValue BackgroundColour = rgbColour(0, 155, 255);
    LyricStyle Lyric;
    int32_t SongDurationMs = 0;
    std::string SongTimeText = "音乐播放总时间:000s";
    std::string PhotoCountText = "已添加0张相片:";
    std::string AdviceText = "[ 建议添加      张相片 ]";
    std::string TitleSummary;

    // Derived values: recomputed at the moments the program names (load,
    // frame-rate and video-type changes, RefreshAdvice, choosing a song) and
    // read by the generation as they stand when it starts.
    double MsPerFrame = 40.0;
    int FramesPerSlot = 0;
    int StayFrames = 0;
    int32_t SongFrames = 0;
    int VideoWidth = 352;
    int VideoHeight = 288;

    // The frame-rate selector's shown text ("" without a choice).
    std::string frameRateText() const;
    // Frames per second by the selector's position: 24 for any position but 1..3.
    int framesPerSecond() const;
    // The video-type selector's shown text ("" without a choice).
    std::string videoTypeText() const;
    bool titleCardOn() const { return !TitleSummary.empty(); }
};

// Milliseconds per frame for a frame-rate position: 41.67, 40.0, 33.33, 20.0
// (any position but 1..3 counts as 24 frames per second).
double msPerFrameFor(int frameRateIndex);
int framesPerSecondFor(int frameRateIndex);
// 352 x 288, 480 x 576, or 720 x 576 for any other position.
void videoSizeFor(int videoTypeIndex, int& width, int& height);

// "已添加" + count + "张相片".
std::string photoCountText(size_t count);

// A selector position; outside the selector's list the selector holds no
// choice (-1).
constexpr int selectorPosition(int index, int itemCount) {
    return index >= 0 && index < itemCount ? index : -1;
}

// Clamps a value into a spinner's range.
constexpr int clampToRange(int value, int low, int high) {
    return value < low ? low : (value > high ? high : value);
}

}  // namespace mtv
