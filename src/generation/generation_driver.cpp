/*
 * Runs one video generation. GenerateVideo makes the input checks, prepares the lyrics and
 * switches the window to running; run then creates the converter and images, checks the output
 * folder, loads photo 0, prepares the renderer, installs the callbacks, builds the clip and song
 * lists and converts. During MclConvert the converter pulls frames and audio through the
 * callbacks, which forward to FrameRenderer, the host and SelectAudioSource; FrameTimeline is the
 * state they share, and its Cancelled value of -1 ends the video. A scope guard releases the
 * lists, converter and images on every way out of run.
 */
#include "generation/generation_driver.h"

#include "base/error.h"
#include "base/gb18030.h"
#include "base/numbers.h"

#include <QFileInfo>
#include <exception>
#include <filesystem>
#include <system_error>

namespace mtv {
namespace {

// Indexes 0 and 1 map to presets 0 and 1; every other index, negative ones included, maps to 2.
constexpr int DiscPresetOf(int videoTypeIndex) {
    return videoTypeIndex == 0 ? 0 : (videoTypeIndex == 1 ? 1 : 2);
}

// A callback must not throw into the converter: a failure inside one stops
// the conversion with its text instead, and the run ends as after an error.
template <typename Work>
void guarded(MclConverter& h, Work&& work) {
    try {
        work();
    } catch (const std::bad_alloc&) {
        // bad_alloc is caught first because it derives from std::exception and would otherwise
        // reach the generic branch.
        abortConversion(h, MclErrorEncoder, "内存不足");
    } catch (const std::exception& e) {
        abortConversion(h, MclErrorBadArgument, e.what());
    }
}

}  // namespace

// The order fixes which message is shown when several inputs are missing: the song is checked
// first.
const char* missingGenerationInput(const ProjectState& project) {
    if (project.SongPath.empty()) return NoSongMessage;
    if (project.Photos.empty()) return NoPhotosMessage;
    if (project.OutputFolder.empty()) return NoOutputFolderMessage;
    if (project.MtvName.empty()) return NoMtvNameMessage;
    return nullptr;
}

std::string videoPathOf(const ProjectState& project) {
    const std::string& folder = project.OutputFolder;
    // A "/" is added only when the folder lacks one: "out" and "out/" both give "out/clip.mpg" for
    // the name "clip".
    return folder + (folder.empty() || folder.back() != '/' ? "/" : "") + project.MtvName + ".mpg";
}

GenerationDriver::GenerationDriver(ProjectState& project, LyricSequencer& lyrics,
                                   UserDialogs& dialogs, GenerationHost& host)
    : project_(project),
      lyrics_(lyrics),
      dialogs_(dialogs),
      host_(host),
      renderer_(timeline_, engine_, lyrics_, host_) {}

void GenerationDriver::CancelGeneration() {
    // The flag is set even when idle, but GenerateVideo resets it to 0; userCancelled_ changes
    // only during a run, so only a cancellation within a run marks the result.
    timeline_.Cancelled = -1;
    if (running_) userCancelled_ = true;
}

GenerationResult GenerationDriver::GenerateVideo(const TitleCard& card,
                                                 const GenerationPhotos& photos) {
    const ProjectState& p = project_;
    const char* missing = missingGenerationInput(p);
    // The prepared paths are checked only once the four inputs pass, so their message comes last.
    if (!missing && photos.PreparedPaths.empty()) missing = NoPreparedPhotosMessage;
    if (missing) {
        dialogs_.message(NoticeCaption, missing, MessageButtons::Ok);
        // The default result: End is Refused and the status line stays empty.
        return {};
    }

    host_.stopSongPreview();
    // Anything thrown up to here leaves GenerateVideo before running_ and the editing switches
    // change.
    lyrics_.LyricStart(p.LyricPath, p.VideoWidth, p.VideoHeight);
    host_.showRunning(p.SongFrames);

    // From here on the controls come back whatever happens.
    timeline_.Cancelled = 0;
    userCancelled_ = false;
    skipQuestion_ = false;
    photos_ = photos;
    running_ = true;
    host_.SetEditingEnabled(false);
    GenerationResult result;
    try {
        result = run(card);
    } catch (const std::exception& e) {
        // Only std::exception is turned into a Failed result with the status prefix.
        result = finish(GenerationEnd::Failed, StatusPrefix + std::string(e.what()));
    }
    // Restored whatever the result, so the window always leaves the running state.
    running_ = false;
    host_.SetEditingEnabled(true);
    host_.showStopped();
    return result;
}

std::string GenerationDriver::outputProblem() const {
    const ProjectState& p = project_;
    // A name holding "/" or a NUL would not name a single file inside the output folder.
    if (p.MtvName.find('/') != std::string::npos || p.MtvName.find('\0') != std::string::npos)
        return "相册名不能含有\"/\"，请换一个名字.";
    std::error_code ec;
    const std::filesystem::path folder = pathFromUtf8(p.OutputFolder);
    // The error_code overload makes a failing query count as "not a directory" instead of
    // throwing.
    if (!std::filesystem::is_directory(folder, ec)) return "输出文件目录不存在：" + p.OutputFolder;
    if (!QFileInfo(qs(p.OutputFolder)).isWritable())
        return "输出文件目录不可写：" + quotedText(p.OutputFolder);
    return {};
}

GenerationResult GenerationDriver::run(const TitleCard& card) {
    ProjectState& p = project_;
    // missingGenerationInput has already refused an empty folder, so back() is valid; the
    // project's own folder text gets the "/".
    if (p.OutputFolder.back() != '/') p.OutputFolder += '/';
    outputPath_ = videoPathOf(p);

    MclConverterHandle converter = MclCreate();
    timeline_.CurrentImage = MclImgCreate();
    timeline_.PhotoImage = MclImgCreate();
    // Photo 0 is loaded below as the still source, so the first photo taken is position 1.
    timeline_.NextPhotoIndex = 1;
    // Released on every way out, and before the closing question.
    bool released = false;
    // The flag makes the explicit call before the folder question and the guard's call at scope
    // exit release everything once.
    const auto release = [&] {
        if (released) return;
        released = true;
        MclListFree(timeline_.TitleClipList);
        MclListFree(timeline_.EndingClipList);
        MclListFree(audioList_);
        MclFree(converter);
        MclImgFree(timeline_.CurrentImage);
        MclImgFree(timeline_.PhotoImage);
        renderer_.stopTimeline();
        host_.showStopped();
    };
    struct OnExit {
        const decltype(release)& run;
        // The guard runs release on every return and on exceptions leaving run; it is declared
        // after release, so it is destroyed first.
        ~OnExit() { run(); }
    } onExit{release};

    if (const std::string problem = outputProblem(); !problem.empty())
        return finish(GenerationEnd::CouldNotStart, StatusPrefix + problem);
    // A missing first file ends the run before any callback is installed.
    if (!photos_.load(0, p.VideoWidth, p.VideoHeight, *timeline_.CurrentImage))
        return finish(GenerationEnd::CouldNotStart,
                      StatusPrefix + missingPhotoText(photos_.PreparedPaths[0]));
    renderer_.prepare(TimelineInputs::from(p, card), card, p.Lyric, photos_);
    renderer_.startTimeline();
    installCallbacks(*converter);

    // Both clip lists are created even without clips, so they stay empty and are freed like the
    // others.
    timeline_.EndingClipList = MclListCreate();
    timeline_.TitleClipList = MclListCreate();
    if (card.TitleClip.isSet())
        MclListAdd(*timeline_.TitleClipList, card.TitleClip.Path, MclListVideo, 0, 0);
    if (card.EndingClip.isSet())
        MclListAdd(*timeline_.EndingClipList, card.EndingClip.Path, MclListVideo, 0, 0);
    audioList_ = MclListCreate();
    MclListAdd(*audioList_, p.SongPath, MclListAudio, 0, 0);
    songSamples_ = MclListGetSampleCount(*audioList_);

    MclSetFormatPreset(*converter, DiscPresetOf(p.VideoTypeIndex), 0);
    // A frame-rate text that does not parse gives 0.
    MclVideoSetFrameRate(*converter, parseDecimalOr(p.frameRateText(), 0));
    MclVideoSetKeepDuration(*converter, 0);
    MclVideoSetFormat(*converter, p.VideoWidth, p.VideoHeight, 24);
    MclVideoSetFileName(*converter, outputPath_);
    MclAudioSetFileName(*converter, outputPath_);

    // Checked after the format setup but before MclConvert, so a song with no samples converts
    // nothing.
    if (songSamples_ < 1) return finish(GenerationEnd::CouldNotStart, CannotConvertStatus);
    MclConvert(*converter);
    if (MclGetError() != 0) return finish(GenerationEnd::Failed, StatusPrefix + MclGetErrorStr());
    // Completed covers a cancelled run as well, which only makes the video shorter.
    GenerationResult result = finish(GenerationEnd::Completed, ConvertedStatus);
    release();
    if (!skipQuestion_ && dialogs_.message(NoticeCaption, FolderQuestion, MessageButtons::YesNo) ==
                              MessageAnswer::Yes) {
        std::error_code ec;
        // The folder is checked again, since it may have gone during the conversion.
        if (std::filesystem::is_directory(pathFromUtf8(p.OutputFolder), ec))
            host_.openFolder(p.OutputFolder);
    }
    return result;
}

void GenerationDriver::installCallbacks(MclConverter& h) {
    // The callbacks keep this and h by reference; they are only called during MclConvert, while
    // both still live.
    MclAssignVideoSource(h, [this, &h](MclSource& src, int n) {
        guarded(h, [&] { renderer_.SelectVideoSource(src, n); });
    });
    MclAssignVideoFunc(h, [this, &h](MclImage& img, int64_t frame) {
        guarded(h, [&] {
            renderer_.ComposeFrame(img, frame);
            // A failure the renderer recorded while composing this frame stops the conversion with
            // its text.
            if (auto failure = renderer_.takeFailure())
                abortConversion(h, MclErrorFileMissing, *failure);
        });
    });
    // The audio-source and error callbacks are not wrapped by guarded.
    MclAssignAudioSource(h, [this](MclSource& src, int n) { SelectAudioSource(src, n); });
    MclAssignAudioFunc(h, [](int, int, int) {});  // IgnoreAudioFrame
    MclAssignProgress(
        h, [this, &h](MclConverter& c, int kind, int64_t frame, int64_t samples, int percent) {
            guarded(h, [&] { host_.ReportProgress(c, kind, frame, samples, percent); });
        });
    MclAssignError(
        h, [this](int code, int frame, int* action) { host_.ReportError(code, frame, action); });
    MclAudioSetTruncateToVideo(h, -1);
}

void GenerationDriver::SelectAudioSource(MclSource& src, int n) {
    std::string path;
    // Once the list has no entry n, or a cancellation is set, the source is finished and Cancelled
    // becomes -1, so the song's end also ends the video.
    if (MclListGetName(*audioList_, n, path) && timeline_.Cancelled == 0)
        return MclSourceSetFile(src, path);
    // The song has been read to its end: the video ends at its next source request.
    timeline_.Cancelled = -1;
    MclSourceFinished(src);
}

GenerationResult GenerationDriver::finish(GenerationEnd end, const std::string& status) {
    host_.setStatusLine(status);
    GenerationResult result;
    result.End = end;
    // Cancelled is true only for a completed run that the user cut short.
    result.Cancelled = end == GenerationEnd::Completed && userCancelled_;
    result.OutputPath = outputPath_;
    result.StatusLine = status;
    return result;
}

}  // namespace mtv
