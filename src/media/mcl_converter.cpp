// The converter's set-up operations, the answers to source requests, and the
// timing figures the progress callback reads.
#include "media/converter.h"
#include "media/progress_reporter.h"

#include <cmath>
#include <cstdio>

namespace mtv {

namespace {
void freeConverter(MclConverter* h) { delete h; }
}  // namespace

MclConverterHandle MclCreate() { return MclConverterHandle(new MclConverter, freeConverter); }
void MclFree(MclConverterHandle& h) { h.reset(); }

void MclSourceSetFile(MclSource& src, const std::string& path) {
    src.kind = MclSource::Kind::File;
    src.path = path;
}

// The pixels are shared until someone draws on either side, which makes the
// copy taken "now" without copying a byte.
void MclSourceSetImage(MclSource& src, const MclImage& img) {
    src.kind = MclSource::Kind::Image;
    src.image = img.pixels;
}

void MclSourceFinished(MclSource& src) { src.kind = MclSource::Kind::Finished; }

void MclAssignVideoSource(MclConverter& h, MclSourceFunc callback) {
    h.callbacks.videoSource = std::move(callback);
}
void MclAssignAudioSource(MclConverter& h, MclSourceFunc callback) {
    h.callbacks.audioSource = std::move(callback);
}
// Called once per audio frame handed to the encoder: (samples in it, sample
// rate, channels).
void MclAssignAudioFunc(MclConverter& h, MclAudioFunc callback) {
    h.callbacks.audioFrame = std::move(callback);
}
void MclAssignVideoFunc(MclConverter& h, MclVideoFunc callback) {
    h.callbacks.frame = std::move(callback);
}
void MclAssignProgress(MclConverter& h, MclProgressFunc callback) {
    h.callbacks.progress = std::move(callback);
}
void MclAssignError(MclConverter& h, MclErrorFunc callback) {
    h.callbacks.error = std::move(callback);
}

// -1 (any non-zero value): the sound stops where the video stops; 0: the
// songs play to their end after the last frame.
void MclAudioSetTruncateToVideo(MclConverter& h, int mode) {
    h.settings.audioEndsWithVideo = mode != 0;
}

// Chooses the disc format; the frame size becomes the format's own.
void MclSetFormatPreset(MclConverter& h, int preset, int /*flags*/) {
    h.settings.preset = preset;
    h.settings.size.reset();
}

void MclVideoSetFrameRate(MclConverter& h, double framesPerSecond) {
    h.settings.framesPerSecond = framesPerSecond;
}

// Clip frames are always picked by time at the output rate, so a clip lasts
// as long as it does; the value is kept but changes nothing.
void MclVideoSetKeepDuration(MclConverter& h, int keep) { h.settings.keepDuration = keep; }

// The frame size; every picture is 24-bit colour whatever `bitsPerPixel` says.
void MclVideoSetFormat(MclConverter& h, int width, int height, int /*bitsPerPixel*/) {
    h.settings.size = QSize(width, height);
}

void MclVideoSetFileName(MclConverter& h, const std::string& path) { h.settings.videoPath = path; }
void MclAudioSetFileName(MclConverter& h, const std::string& path) { h.settings.audioPath = path; }

void abortConversion(MclConverter& h, MclErrorCode code, const std::string& why) {
    if (!h.run.running || h.run.abortCode != MclErrorNone) return;
    h.run.abortCode = code == MclErrorNone ? MclErrorBadArgument : code;
    h.run.abortText = why;
}

double MclGetElapsedTime(const MclConverter& h) { return media::elapsedSeconds(h.run); }

// From the pace so far: the frames still to come (or, without a frame count,
// the samples) at the seconds per frame (per sample) seen until now.
double MclGetRemainingTime(const MclConverter& h, int64_t frames, int64_t samples) {
    const double elapsed = media::elapsedSeconds(h.run);
    if (frames > 0 && h.run.frames > 0)
        return std::max(0.0, elapsed * double(frames - h.run.frames) / double(h.run.frames));
    if (samples > 0 && h.run.samples > 0)
        return std::max(0.0, elapsed * double(samples - h.run.samples) / double(h.run.samples));
    return 0;
}

// "HH:MM:SS", hours growing past two digits when needed.
std::string MclMakeTimeStr(double seconds) {
    const int64_t whole =
        std::isfinite(seconds) && seconds > 0 ? int64_t(std::min(seconds, 3.6e9) + 0.5) : 0;
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(whole / 3600),
                  static_cast<long long>(whole / 60 % 60), static_cast<long long>(whole % 60));
    return text;
}

}  // namespace mtv
