#pragma once
// What the generation driver and the frame renderer ask of the window they
// run under: its buttons, labels, progress bar and preview, the library's
// progress and error callbacks, and the main window's switches. The
// generation window's model answers; everything is called on the thread
// that runs the generation, one call at a time.
#include "media/mcl.h"

#include <string>

namespace mtv {

class GenerationHost {
public:
    virtual ~GenerationHost() = default;

    // The song preview stops before the lyrics are prepared.
    virtual void stopSongPreview() = 0;
    // The editing controls of the main window and the start button.
    virtual void SetEditingEnabled(bool flag) = 0;
    // A run begins: "取消生成" shown, "返回主界面" hidden, the progress bar
    // at 0 of 0 .. songFrames.
    virtual void showRunning(int32_t songFrames) = 0;
    // A run is over: "返回主界面" shown, "取消生成" hidden.
    virtual void showStopped() = 0;
    // The status line.
    virtual void setStatusLine(const std::string& text) = 0;

    // After each frame is composed: the progress bar moves on by one and the
    // preview may take the frame (it shares the pixels; nothing waits for a
    // screen).
    virtual void frameComposed(const MclImage& frame) = 0;
    // Lets the window's pending events run (between the lyric drawings of
    // two-row display).
    virtual void letEventsRun() = 0;

    // The library's progress and error callbacks.
    virtual void ReportProgress(MclConverter& h, int kind, int64_t frame, int64_t samples,
                                int percent) = 0;
    virtual void ReportError(int code, int frame, int* action) = 0;

    // Opens a folder in the desktop's file browser.
    virtual void openFolder(const std::string& folder) = 0;
};

}  // namespace mtv
