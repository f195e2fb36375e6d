/*
 * Looks up the selector texts and maps frame-rate and video-type positions to their fixed values.
 */
#include "project/project_state.h"

namespace mtv {

std::string ProjectState::frameRateText() const {
    // An out-of-range position gives empty text, which the slot-frame count and the load then
    // reject.
    if (FrameRateIndex < 0 || FrameRateIndex >= int(FrameRateTexts.size())) return {};
    return FrameRateTexts[size_t(FrameRateIndex)];
}

int ProjectState::framesPerSecond() const { return framesPerSecondFor(FrameRateIndex); }

std::string ProjectState::videoTypeText() const {
    if (VideoTypeIndex < 0 || VideoTypeIndex >= int(VideoTypeTexts.size())) return {};
    return VideoTypeTexts[size_t(VideoTypeIndex)];
}

double msPerFrameFor(int frameRateIndex) {
    switch (frameRateIndex) {
    // Each value is the rounded milliseconds per frame of the matching rate in framesPerSecondFor.
    case 1:
        return 40.0;
    case 2:
        return 33.33;
    case 3:
        return 20.0;
    default:
        return 41.67;
    }
}

int framesPerSecondFor(int frameRateIndex) {
    switch (frameRateIndex) {
    case 1:
        return 25;
    case 2:
        return 30;
    case 3:
        return 50;
    default:
        return 24;
    }
}

void videoSizeFor(int videoTypeIndex, int& width, int& height) {
    switch (videoTypeIndex) {
    case 0:
        width = 352;
        height = 288;
        break;
    case 1:
        width = 480;
        height = 576;
        break;
    // Position 2 and every out-of-range position, including -1, give the DVD size.
    default:
        width = 720;
        height = 576;
        break;
    }
}

std::string photoCountText(size_t count) { return "已添加" + std::to_string(count) + "张相片"; }

}  // namespace mtv
