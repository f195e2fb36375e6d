#pragma once
// The converter object behind the Mcl converter operations: its callbacks,
// its settings and the figures of the run under way.
#include "media/mcl.h"

#include <QImage>
#include <chrono>
#include <optional>

namespace mtv {

// One answer to a source request.
struct MclSource {
    enum class Kind { Nothing, File, Image, Finished };
    Kind kind = Kind::Nothing;
    std::string path;
    QImage image;
};

class MclConverter {
public:
    struct Callbacks {
        MclSourceFunc videoSource, audioSource;
        MclVideoFunc frame;
        MclAudioFunc audioFrame;
        MclProgressFunc progress;
        MclErrorFunc error;
    };
    struct Settings {
        int preset = 0;
        double framesPerSecond = 25;
        std::optional<QSize> size;  // the preset's size unless set
        bool audioEndsWithVideo = false;
        int keepDuration = 0;
        std::string videoPath, audioPath;
    };
    // Figures of the run, read by the timing operations from the callbacks.
    struct Run {
        std::chrono::steady_clock::time_point started{};
        std::chrono::steady_clock::time_point ended{};
        bool running = false;
        int64_t frames = 0;
        int64_t samples = 0;
        // Set by abortConversion from a callback; the conversion stops after it.
        MclErrorCode abortCode = MclErrorNone;
        std::string abortText;
    };

    Callbacks callbacks;
    Settings settings;
    Run run;
};

}  // namespace mtv
