#pragma once
// GenerateVideo: the checks, the lyrics, the first photo and the timeline,
// the converter set up with the song, the clips, the disc format and the
// callbacks, the conversion into OutputFolder + MtvName + ".mpg", the release
// of everything and the question about the output folder. The conversion runs
// on the caller's thread; the frames are drawn by the FrameRenderer and the
// progress is shown by the window behind GenerationHost.
#include "base/user_dialogs.h"
#include "generation/frame_renderer.h"
#include "generation/frame_timeline.h"
#include "generation/generation_host.h"
#include "generation/generation_photos.h"
#include "lyrics/lyric_sequencer.h"
#include "project/project_state.h"
#include "title/title_card.h"
#include "transitions/transition_view.h"

#include <string>

namespace mtv {

// How a generation ended.
enum class GenerationEnd {
    Refused,        // a check failed: a message was shown, nothing changed
    CouldNotStart,  // set up but not converted; the status line says why
    Failed,         // the conversion reported an error; no file was left at the output path
    Completed,      // the video is complete (also when cancelled: then it is shorter)
};

struct GenerationResult {
    GenerationEnd End = GenerationEnd::Refused;
    bool Cancelled = false;  // ended early by CancelGeneration
    std::string OutputPath;
    std::string StatusLine;  // the final status line, empty when refused
};

// The messages of the checks, in the order they are made.
inline constexpr const char* NoSongMessage = "请先添加主题背景音乐!";
inline constexpr const char* NoPhotosMessage = "没有相片，请添加相片!";
inline constexpr const char* NoOutputFolderMessage = "请选择输出文件目录!";
inline constexpr const char* NoMtvNameMessage = "请输入相册名!";
inline constexpr const char* NoPreparedPhotosMessage = "相片还没有预处理，请先点击\"保存预处理\"!";
inline constexpr const char* FolderQuestion = "MTV生成完毕，打开其生成文件夹？";

inline constexpr const char* StatusPrefix = "生成进度：";
inline constexpr const char* CannotConvertStatus = "生成进度：无法转换.";
inline constexpr const char* ConvertedStatus = "生成进度：转换完成.";

// The first of the four input checks the project fails, as its message;
// null when a song, photos, an output folder and a name are all given.
const char* missingGenerationInput(const ProjectState& project);

// Where the video of the project goes: OutputFolder (with its final "/")
// + MtvName + ".mpg".
std::string videoPathOf(const ProjectState& project);

class GenerationDriver {
public:
    // The project is read as it stands at the start (its output folder gets
    // its final "/"); the lyric sequencer is the one the lyrics run through.
    GenerationDriver(ProjectState& project, LyricSequencer& lyrics, UserDialogs& dialogs,
                     GenerationHost& host);

    // Makes the video from the project, the title card and the photos the
    // generation window hands over. Throws mtv::Error only when the lyric file
    // cannot be read (before anything is switched); every later failure ends
    // in the status line and the result.
    GenerationResult GenerateVideo(const TitleCard& card, const GenerationPhotos& photos);

    // The video ends at the converter's next video-source request.
    void CancelGeneration();
    // The window is leaving: the run that goes on ends without the closing
    // question about the output folder.
    void skipFolderQuestion() { skipQuestion_ = true; }

    bool running() const { return running_; }
    // The song's sample count as the converter reported it for this run.
    int64_t SongSamples() const { return songSamples_; }
    const FrameTimeline& timeline() const { return timeline_; }
    TTransitionView& engine() { return engine_; }
    // The first lyric line that could not be read during the last run.
    const std::optional<std::string>& lyricFailure() const { return renderer_.lyricFailure(); }

private:
    GenerationResult run(const TitleCard& card);
    // Set-up failures that leave nothing to convert; empty when all is well.
    std::string outputProblem() const;
    void installCallbacks(MclConverter& h);
    void SelectAudioSource(MclSource& src, int n);
    // The status line and the result at the end of a run.
    GenerationResult finish(GenerationEnd end, const std::string& status);

    ProjectState& project_;
    LyricSequencer& lyrics_;
    UserDialogs& dialogs_;
    GenerationHost& host_;
    TTransitionView engine_;  // TransitionView2, driven in manual mode
    FrameTimeline timeline_;
    FrameRenderer renderer_;
    GenerationPhotos photos_;
    MclListHandle audioList_{nullptr, nullptr};
    std::string outputPath_;
    int64_t songSamples_ = 0;
    bool running_ = false;
    bool userCancelled_ = false;
    bool skipQuestion_ = false;
};

}  // namespace mtv
