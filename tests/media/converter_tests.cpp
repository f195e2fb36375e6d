// The converter: real VCD, SVCD and DVD streams read back and checked by the
// disc authoring tools, the sources of the frames, the sound in step with the
// video, progress, and failures that leave no finished-looking file.
#include "base/gb18030.h"
#include "media/mcl.h"
#include "pictures.h"
#include "support/media_fixtures.h"
#include "support/temp_folder.h"
#include "support/video_check.h"

#include <cmath>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <sys/resource.h>

namespace mtv {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

struct PresetShape {
    int preset;
    QSize size;
};
// Frame size for each preset, indexed by the preset number. Job::run and several tests read it as
// kShapes[preset].
constexpr PresetShape kShapes[] = {{0, {352, 288}}, {1, {480, 576}}, {2, {720, 576}}};

QImage stillPicture(QSize size, QColor left = Qt::blue, QColor right = Qt::yellow) {
    return test::halves(size.width(), size.height(), left, right);
}

// A detailed photo (a test pattern) fitted to the frame: it costs bits as a
// real photo does, where a plain picture would make a stream too small for the
// disc tools to take.
QImage detailedPicture(QSize size) {
    auto photo = MclImgCreate();
    EXPECT_TRUE(MclSimpleReadImage(utf8FromPath(test::mediaFixture("photo.jpg")), 0, *photo));
    // The photo is fitted into the frame size; the fitted pixels are what the stream encodes.
    MclImgResampleToFit(*photo, size.width(), size.height(), -1, MclRGB(0, 155, 255));
    return photo->pixels;
}

// One conversion as the generation drives it: the song as the audio source
// (the second request ends the video at the next video request), still
// pictures unless `video` answers otherwise, and every callback recorded.
struct Job {
    int preset = 0;
    double fps = 25;
    std::string song = utf8FromPath(test::mediaFixture("tone-2s.wav"));
    int songRepeats = 1;  // the song is the answer to this many audio requests
    fs::path out;
    // Passed to MclAudioSetTruncateToVideo. In the cancel test, -1 cuts the sound where the video
    // ends, while 0 lets the song play to its end.
    int truncate = -1;
    // Written into the error callback's action. 2 makes a failure end the conversion with its
    // code; the test with 0 shows that other values skip the failing source.
    int errorAction = 2;
    // Answers video request n before output frame `frames` (the frames seen so far).
    std::function<void(MclSource&, int n, int64_t frames)> video;
    std::function<void(MclImage&, int64_t)> onFrame;

    // What happened.
    std::vector<int> kinds;
    std::vector<int> percents;
    std::vector<int> errors;
    std::vector<QImage> frames;
    // The count of frames seen when the audio source is first asked past songRepeats; it stays -1
    // if that request never comes.
    int64_t framesAtSongEnd = -1;
    double elapsed = -1;
    bool keepFrames = false;

    // Wires every callback to this job's fields, applies the settings, and runs one conversion. It
    // returns MclConvert's result: 0 on success or an error code.
    int run() {
        // A refused video type still needs a picture to offer.
        const bool knownPreset = preset >= 0 && preset < int(std::size(kShapes));
        // An unknown preset such as 7 falls back to preset 0's size, so the still picture and the
        // size check in the frame callback still have a shape.
        const QSize size = kShapes[knownPreset ? preset : 0].size;
        auto still = MclImgCreate();
        MclDIBToImg(*still, stillPicture(size));
        // Set once the audio runs out. The next video request then answers finished, which is how
        // a 2 s song ends a video made of stills.
        bool cancelled = false;
        // Counts the frames handed to the video callback. Each frame's number must equal it, so
        // frames arrive in order with none skipped.
        int64_t seen = 0;
        auto h = MclCreate();
        MclAssignVideoSource(*h, [&](MclSource& src, int n) {
            if (cancelled) return MclSourceFinished(src);
            if (video) return video(src, n, seen);
            MclSourceSetImage(src, *still);
        });
        MclAssignVideoFunc(*h, [&](MclImage& img, int64_t number) {
            EXPECT_EQ(number, seen);
            EXPECT_EQ(img.pixels.size(), size);
            ++seen;
            if (onFrame) onFrame(img, number);
            if (keepFrames) frames.push_back(img.pixels);
        });
        MclAssignAudioSource(*h, [&](MclSource& src, int n) {
            // Requests 0 to songRepeats - 1 get the song. The first request after that records the
            // frame count, sets cancelled, and ends the sound.
            if (n < songRepeats && !cancelled) return MclSourceSetFile(src, song);
            framesAtSongEnd = seen;
            cancelled = true;
            MclSourceFinished(src);
        });
        MclAssignAudioFunc(*h, [](int, int, int) {});
        // Only kind 4 carries a percentage worth keeping. The remaining time must never be
        // negative at any report.
        MclAssignProgress(*h, [&](MclConverter& c, int kind, int64_t, int64_t, int percent) {
            kinds.push_back(kind);
            if (kind == 4) percents.push_back(percent);
            EXPECT_GE(MclGetRemainingTime(c, 1000, 0), 0.0);
        });
        MclAssignError(*h, [&](int code, int, int* action) {
            errors.push_back(code);
            *action = errorAction;
        });
        // The video and audio file names are the same path, so both go into one output file.
        MclAudioSetTruncateToVideo(*h, truncate);
        MclSetFormatPreset(*h, preset, 0);
        MclVideoSetFrameRate(*h, fps);
        MclVideoSetKeepDuration(*h, 0);
        MclVideoSetFormat(*h, size.width(), size.height(), 24);
        MclVideoSetFileName(*h, utf8FromPath(out));
        MclAudioSetFileName(*h, utf8FromPath(out));
        const int result = MclConvert(*h);
        // Read after the run, so ReportsProgressFromStartToEnd can check that time was counted.
        elapsed = MclGetElapsedTime(*h);
        return result;
    }
};

// The folder holds nothing but `expected` (no temporary file is left).
void expectOnly(const fs::path& folder, std::set<std::string> expected) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, expected);
}

TEST(Converter, WritesDiscStreamsTheAuthoringToolsAccept) {
    struct Case {
        int preset;
        const char* videoCodec;
        const char* audioCodec;
        int sampleRate;
        std::vector<std::string> tool;
        std::vector<std::string> toolSays;
    };
    const Case cases[] = {
        {0,
         "mpeg1video",
         "mp2",
         44100,
         {"vcdimager", "-t", "vcd2", "-c", "x.cue", "-b", "x.bin", "out.mpg"},
         {"finished ok"}},
        {1,
         "mpeg2video",
         "mp2",
         44100,
         {"vcdimager", "-t", "svcd", "-c", "x.cue", "-b", "x.bin", "out.mpg"},
         {"finished ok"}},
        {2,
         "mpeg2video",
         "ac3",
         48000,
         {"dvdauthor", "-o", "dvd", "-t", "out.mpg"},
         {"TV standard: pal", "Aspect ratio: 4:3", "Resolution: 720x576"}},
    };
    // Each preset gets its own folder. Then the disc tool, run in that folder, finds out.mpg and
    // writes x.cue, x.bin or dvd beside it without touching other cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preset);
        TempFolder folder;
        Job job;
        job.preset = c.preset;
        job.out = folder / "out.mpg";
        auto photo = MclImgCreate();
        MclDIBToImg(*photo, detailedPicture(kShapes[c.preset].size));
        // Every video request gets the detailed photo, so the stream has enough bits for the disc
        // tools to accept it.
        job.video = [&](MclSource& src, int, int64_t) { MclSourceSetImage(src, *photo); };
        ASSERT_EQ(job.run(), 0) << MclGetErrorStr();
        EXPECT_TRUE(job.errors.empty());
        // Checked before the tool runs, since the tool adds its own files to the folder.
        expectOnly(folder.path(), {"out.mpg"});

        const test::VideoFacts facts = test::probeVideo(job.out);
        ASSERT_TRUE(facts.read);
        EXPECT_EQ(facts.video.codec, c.videoCodec);
        EXPECT_EQ(QSize(facts.video.width, facts.video.height), kShapes[c.preset].size);
        EXPECT_EQ(facts.video.frameRate, "25/1");
        // The 2 s song ends the stills: 2 × 25 = 50 frames, give or take one.
        EXPECT_NEAR(facts.video.packets, 50, 1);  // the song's 2 seconds
        EXPECT_EQ(facts.audio.codec, c.audioCodec);
        EXPECT_EQ(facts.audio.sampleRate, c.sampleRate);
        EXPECT_EQ(facts.audio.channels, 2);
        EXPECT_NEAR(facts.audio.seconds, 2.0, 0.06);
        // MPEG-1 keeps the nearest of its fixed pixel shapes to 12:11.
        EXPECT_EQ(facts.video.displayAspect, c.preset == 0 ? "1958:1467" : "4:3");

        // The tools exit 0 even on bad streams; what they print tells.
        const test::ToolRun tool = test::runTool(c.tool[0], {c.tool.begin() + 1, c.tool.end()},
                                                 folder.path(), {"VIDEO_FORMAT=PAL"});
        // The exit code alone proves little, so the printed complaints and the expected phrases
        // are checked as well.
        EXPECT_EQ(tool.exitCode, 0) << tool.output;
        EXPECT_TRUE(test::complaints(tool.output).empty()) << tool.output;
        for (const auto& said : c.toolSays)
            EXPECT_NE(tool.output.find(said), std::string::npos) << tool.output;
    }
}

TEST(Converter, FrameRatesAreWrittenAsAsked) {
    // Preset 0 is also run at 50 frames a second, so a rate is not tied to one preset.
    for (const auto& [preset, fps] : {std::pair{0, 24}, {1, 30}, {2, 50}, {0, 50}}) {
        SCOPED_TRACE(std::to_string(preset) + " at " + std::to_string(fps));
        TempFolder folder;
        Job job;
        job.preset = preset;
        job.fps = fps;
        job.out = folder / "out.mpg";
        ASSERT_EQ(job.run(), 0) << MclGetErrorStr();
        const test::VideoFacts facts = test::probeVideo(job.out);
        EXPECT_EQ(facts.video.frameRate, std::to_string(fps) + "/1");
        // Two seconds of stills at the asked rate: 24 fps gives 48 packets and 50 fps gives 100,
        // each within one.
        EXPECT_NEAR(facts.video.packets, 2 * fps, 1);
        EXPECT_NEAR(facts.audio.seconds, 2.0, 0.06);
    }
}

// The sound is read only as far as the video has come: the song's end (the
// second audio request) is met at the frame where the video reaches it.
TEST(Converter, SoundRunsInStepWithTheVideo) {
    for (const double fps : {25.0, 30.0}) {
        SCOPED_TRACE(fps);
        TempFolder folder;
        Job job;
        job.fps = fps;
        job.out = folder / "out.mpg";
        ASSERT_EQ(job.run(), 0) << MclGetErrorStr();
        // The song's end is met after about 2 s of video: near frame 50 at 25 fps and near frame
        // 60 at 30 fps, within two frames.
        EXPECT_NEAR(double(job.framesAtSongEnd), 2.0 * fps, 2);
        const test::VideoFacts facts = test::probeVideo(job.out);
        // The sound lasts as long as the video: packets divided by the rate, within 0.04 s.
        EXPECT_NEAR(facts.audio.seconds, double(facts.video.packets) / fps, 0.04);
    }
}

TEST(Converter, ClipsPlayByTimeThenStillImagesFollow) {
    struct Case {
        const char* clip;  // 25 and 30 frames a second
        int preset;
        double seconds;
    };
    for (const Case c : {Case{"clip-2s.mpg", 0, 2.0}, Case{"clip-3s.avi", 2, 3.0}}) {
        SCOPED_TRACE(c.clip);
        TempFolder folder;
        Job job;
        job.preset = c.preset;
        job.song = utf8FromPath(test::mediaFixture("tone-3s.mp3"));
        job.songRepeats = 2;  // the second audio request gets the song again
        job.out = folder / "out.mpg";
        job.keepFrames = true;
        // Clip lengths are counted at the 25 fps output rate: 2.0 s gives 50 frames and 3.0 s
        // gives 75.
        const int clipFrames = int(c.seconds * 25);
        std::vector<int64_t> requestedAt;
        auto still = MclImgCreate();
        MclDIBToImg(*still, stillPicture(kShapes[c.preset].size, Qt::green, Qt::green));
        // Request 0 plays the clip; each later request gives the green still. The request made
        // when clipFrames + 10 frames are done ends the video.
        job.video = [&](MclSource& src, int n, int64_t frames) {
            requestedAt.push_back(frames);
            if (n == 0) return MclSourceSetFile(src, utf8FromPath(test::mediaFixture(c.clip)));
            if (frames == clipFrames + 10) return MclSourceFinished(src);
            MclSourceSetImage(src, *still);
        };
        ASSERT_EQ(job.run(), 0) << MclGetErrorStr();
        ASSERT_EQ(job.frames.size(), size_t(clipFrames + 10));
        ASSERT_GE(requestedAt.size(), 2u);
        // The 3 s clip runs at 30 frames a second, yet the second request comes after 75 output
        // frames, which is its length at 25 fps.
        EXPECT_EQ(requestedAt[1], clipFrames) << "the clip plays its length at the output rate";
        EXPECT_NE(job.frames[0], job.frames[size_t(clipFrames) - 1]) << "the clip's pictures move";
        for (int i = 0; i < clipFrames; ++i) ASSERT_NE(job.frames[size_t(i)], still->pixels) << i;
        for (size_t i = size_t(clipFrames); i < job.frames.size(); ++i)
            ASSERT_EQ(job.frames[i], still->pixels) << i;
        // Every still frame asks again; the last request ends the video.
        EXPECT_EQ(requestedAt.size(), 1u + 10u + 1u);
        // The 3 s song outlasts both videos: at most 85 frames, or 3.4 s, so the audio source is
        // never asked past songRepeats.
        EXPECT_EQ(job.framesAtSongEnd, -1) << "the first song is not over before the video";
        const test::VideoFacts facts = test::probeVideo(job.out);
        EXPECT_EQ(facts.video.packets, clipFrames + 10);
        // For the AVI clip, (75 + 10) / 25 = 3.4 s of sound, cut with the video.
        EXPECT_NEAR(facts.audio.seconds, (clipFrames + 10) / 25.0, 0.04);
    }
}

TEST(Converter, StillImagesAreCopiedWhenGivenAndNothingRepeatsThePrevious) {
    TempFolder folder;
    Job job;
    job.out = folder / "out.mpg";
    job.keepFrames = true;
    auto image = MclImgCreate();
    const QImage first = stillPicture({352, 288}, Qt::red, Qt::red);
    const QImage second = stillPicture({352, 288}, Qt::white, Qt::white);
    // Request 0 gives red, 2 gives white, and 4 ends the video. Requests 1 and 3 give nothing, so
    // the previous picture is repeated: four frames in all.
    job.video = [&](MclSource& src, int n, int64_t) {
        if (n == 0) {
            MclDIBToImg(*image, first);
            MclSourceSetImage(src, *image);
            image->pixels.fill(Qt::black);  // drawn on after answering: the frame keeps the copy
        } else if (n == 2) {
            MclDIBToImg(*image, second);
            MclSourceSetImage(src, *image);
        } else if (n >= 4) {
            MclSourceFinished(src);
        }  // requests 1 and 3 answer nothing
    };
    ASSERT_EQ(job.run(), 0) << MclGetErrorStr();
    ASSERT_EQ(job.frames.size(), 4u);
    EXPECT_EQ(job.frames[0], first);
    EXPECT_EQ(job.frames[1], first);
    EXPECT_EQ(job.frames[2], second);
    EXPECT_EQ(job.frames[3], second);
}

TEST(Converter, WhatTheFrameCallbackLeavesIsEncoded) {
    TempFolder folder;
    Job job;
    job.out = folder / "out.mpg";
    // Odd frames are painted in place. Even frames, frame 0 included, get a 100 x 50 red picture
    // in place of their pixels.
    job.onFrame = [](MclImage& img, int64_t number) {
        if (number % 2) {
            img.pixels.fill(Qt::red);
        } else {
            QImage small(100, 50,
                         QImage::Format_ARGB32);  // another size and format: fitted to the frame
            small.fill(Qt::red);
            img.pixels = small;
        }
    };
    ASSERT_EQ(job.run(), 0) << MclGetErrorStr();
    auto first = MclImgCreate();
    ASSERT_TRUE(MclSimpleReadFirstImage(utf8FromPath(job.out), *first)) << MclGetErrorStr();
    EXPECT_TRUE(test::pixelNear(first->pixels, 176, 144, Qt::red, 40));
    // The 2:1 picture is fitted into 352 x 288 at 352 x 176, which leaves 56 rows above it. Row 10
    // falls in that band and is black, while the centre is red.
    EXPECT_TRUE(test::pixelNear(first->pixels, 176, 10, Qt::black, 40));
}

TEST(Converter, CancelThroughSourceFinishedEndsACompleteShorterVideo) {
    for (const int truncate : {-1, 0}) {
        SCOPED_TRACE(truncate);
        TempFolder folder;
        Job job;
        job.truncate = truncate;
        job.out = folder / "out.mpg";
        auto still = MclImgCreate();
        MclDIBToImg(*still, stillPicture({352, 288}));
        job.video = [&](MclSource& src, int, int64_t frames) {
            // The video ends after 20 frames, which is 0.8 s at 25 fps.
            if (frames == 20) return MclSourceFinished(src);
            MclSourceSetImage(src, *still);
        };
        ASSERT_EQ(job.run(), 0) << MclGetErrorStr();
        expectOnly(folder.path(), {"out.mpg"});
        const test::VideoFacts facts = test::probeVideo(job.out);
        EXPECT_EQ(facts.video.packets, 20);
        // Cut with the video, or the song played to its end.
        EXPECT_NEAR(facts.audio.seconds, truncate ? 0.8 : 2.0, 0.06);
        // With -1 the audio is never asked past the song, so the count stays -1. With 0 the song
        // plays to its end and the request past it sees all 20 frames.
        EXPECT_EQ(job.framesAtSongEnd, truncate ? -1 : 20);
    }
}

TEST(Converter, ReportsProgressFromStartToEnd) {
    TempFolder folder;
    Job job;
    job.out = folder / "out.mpg";
    ASSERT_EQ(job.run(), 0);
    ASSERT_GE(job.kinds.size(), 3u);
    EXPECT_EQ(job.kinds.front(), 1);
    EXPECT_EQ(job.kinds.back(), 0);
    // Kind 4, the last percentage report, comes just before the closing kind 0.
    EXPECT_EQ(job.kinds[job.kinds.size() - 2], 4);
    for (int kind : job.kinds) EXPECT_TRUE(kind >= 0 && kind <= 4) << kind;
    // The percentage climbs in tenths of the song to 100.
    EXPECT_EQ(job.percents, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_GT(job.elapsed, 0.0);
}

// Writes fail as on a full disk while it lives.
class FullDisk {
public:
    // Lowers the soft file size limit to `bytes`, so any write past it fails. SIGXFSZ is ignored,
    // so the write returns an error instead of ending the process.
    explicit FullDisk(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() {
        // Restores the limit before the signal handler, so no write can exceed the old limit while
        // SIGXFSZ is still ignored.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST(Converter, FailuresAreReportedAndLeaveNoFinishedLookingFile) {
    TempFolder folder;
    // 5000 copies of one byte: the file exists, but it holds no sound.
    test::writeBytes(folder / "noise.mp3", std::string(5000, '\x21'));
    // A plain file, so a path that goes through it as a folder cannot be created.
    test::writeBytes(folder / "a-file", "x");
    struct Case {
        const char* name;
        int code;
        std::function<void(Job&)> setUp;
        const char* named;  // what the error text names
        bool needsFullDisk = false;
    };
    const Case cases[] = {
        {"undecodable song", MclErrorUnreadable,
         [&](Job& j) { j.song = utf8FromPath(folder / "noise.mp3"); }, "noise.mp3"},
        {"missing song", MclErrorFileMissing,
         [&](Job& j) { j.song = utf8FromPath(folder / "gone.mp3"); }, "gone.mp3"},
        {"missing folder", MclErrorCannotWrite,
         [&](Job& j) { j.out = folder / "no-folder" / "out.mpg"; }, "out.mpg"},
        {"folder is a file", MclErrorCannotWrite,
         [&](Job& j) { j.out = folder / "a-file" / "out.mpg"; }, "out.mpg"},
        {"unreadable clip", MclErrorFileMissing,
         [&](Job& j) {
             // Every video request names a missing clip.
             j.video = [&](MclSource& src, int, int64_t) {
                 MclSourceSetFile(src, utf8FromPath(folder / "gone.avi"));
             };
         },
         "gone.avi"},
        {"full disk", MclErrorCannotWrite, [](Job&) {}, "out.mpg", true},
        {"no such video type", MclErrorBadArgument, [](Job& j) { j.preset = 7; }, "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Job job;
        job.out = folder / "out.mpg";
        // An older video of that name stays as it was.
        test::writeBytes(job.out, "older video");
        // Each case changes one thing from the defaults that ReportsProgressFromStartToEnd shows
        // to succeed.
        c.setUp(job);
        int result = 0;
        // The limit lives only across run. Reading the file back, and the next case writing its
        // older video, happen with the normal limit.
        if (c.needsFullDisk) {
            FullDisk full(20000);
            result = job.run();
        } else {
            result = job.run();
        }
        EXPECT_EQ(result, c.code);
        EXPECT_EQ(MclGetError(), c.code);
        EXPECT_NE(MclGetErrorStr().find(c.named), std::string::npos) << MclGetErrorStr();
        // Exactly one error callback, carrying the same code that run returns.
        EXPECT_EQ(job.errors, std::vector<int>{c.code});
        ASSERT_FALSE(job.kinds.empty());
        // Progress still closes with kind 0 when the conversion fails.
        EXPECT_EQ(job.kinds.back(), 0);
        EXPECT_EQ(test::readBytes(folder / "out.mpg"), "older video");
        // The older out.mpg is unchanged and no partial or temporary file is left beside it.
        expectOnly(folder.path(), {"noise.mp3", "a-file", "out.mpg"});
    }
}

// An error the caller lets pass (it does not write 2) skips the source.
TEST(Converter, ErrorsTheCallerLetsPassSkipTheSource) {
    TempFolder folder;
    Job job;
    job.out = folder / "out.mpg";
    job.errorAction = 0;
    auto still = MclImgCreate();
    MclDIBToImg(*still, stillPicture({352, 288}));
    job.video = [&](MclSource& src, int n, int64_t) {
        if (n == 0) return MclSourceSetFile(src, utf8FromPath(folder / "gone.avi"));
        MclSourceSetImage(src, *still);
    };
    // The result is not checked; only the single reported error and the finished stream count.
    job.run();
    EXPECT_EQ(job.errors, std::vector<int>{MclErrorFileMissing});
    const test::VideoFacts facts = test::probeVideo(job.out);
    // The still pictures that follow the skipped clip run until the 2 s song ends: 50 frames.
    EXPECT_NEAR(facts.video.packets, 50, 1);
}

TEST(Converter, TimeTexts) {
    const std::pair<double, const char*> cases[] = {
        {0, "00:00:00"},       {83.4, "00:01:23"}, {5 * 3600 + 61, "05:01:01"},
        {360000, "100:00:00"}, {-3, "00:00:00"},   {std::nan(""), "00:00:00"},
    };
    // Seconds are cut to whole seconds, so 83.4 gives 00:01:23. Hours past 99 keep all their
    // digits, and negative or NaN input gives zeros.
    for (const auto& [seconds, text] : cases) EXPECT_EQ(MclMakeTimeStr(seconds), text) << seconds;
    // A converter that never ran reports zero elapsed time and zero remaining time.
    auto idle = MclCreate();
    EXPECT_EQ(MclGetElapsedTime(*idle), 0);
    EXPECT_EQ(MclGetRemainingTime(*idle, 100, 0), 0);
}

}  // namespace
}  // namespace mtv
