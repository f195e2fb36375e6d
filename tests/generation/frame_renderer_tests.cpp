// The renderer driven as the converter drives it, without encoding: a source
// request whenever the current source is used up (a still image serves one
// frame, a clip its frames), then the frame callback. Photos and clips are
// plain colours, so every frame tells what it shows.
#include "base/app_random.h"
#include "base/gb18030.h"
#include "base/text_lines.h"
#include "generation/frame_renderer.h"
#include "media/converter.h"
#include "support/temp_folder.h"

#include <QImage>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace mtv {
namespace {

const QRgb Red = qRgb(255, 0, 0), Green = qRgb(0, 255, 0), Blue = qRgb(0, 0, 255);
const QRgb TitleGrey = qRgb(90, 90, 90), EndingYellow = qRgb(255, 255, 0);

class QuietHost : public GenerationHost {
public:
    int framesComposed = 0;
    int eventsLetRun = 0;
    void stopSongPreview() override {}
    void SetEditingEnabled(bool) override {}
    void showRunning(int32_t) override {}
    void showStopped() override {}
    void setStatusLine(const std::string&) override {}
    void frameComposed(const MclImage&) override { ++framesComposed; }
    void letEventsRun() override { ++eventsLetRun; }
    void ReportProgress(MclConverter&, int, int64_t, int64_t, int) override {}
    void ReportError(int, int, int*) override {}
    void openFolder(const std::string&) override {}
};

QImage plain(int w, int h, QRgb colour) {
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// Share of the frame's pixels of exactly that colour.
double shareOf(const QImage& frame, QRgb colour) {
    int64_t count = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            count += (frame.pixel(x, y) | 0xFF000000u) == colour;
    return double(count) / (double(frame.width()) * frame.height());
}

bool rowsDiffer(const QImage& frame, const QImage& photo, int top, int bottom) {
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (frame.pixel(x, y) != photo.pixel(x, y)) return true;
    return false;
}

// The generator's state and the converter's side of the conversation.
struct Simulation {
    test::TempFolder folder;
    TimelineInputs in;
    TitleCard card;
    LyricStyle style;
    int32_t adjustMs = 0;
    LyricSequencer lyrics{style, adjustMs};
    FrameTimeline tl;
    TTransitionView engine;
    QuietHost host;
    FrameRenderer renderer{tl, engine, lyrics, host};
    GenerationPhotos photos;
    std::map<std::string, std::pair<int, QRgb>> clips;  // path: frames, colour
    std::vector<QImage> frames;

    Simulation(int width, int height, std::vector<QRgb> colours, int stay = 5, int transition = 2,
               int songMs = 30000) {
        in.MsPerFrame = 40.0;
        in.VideoWidth = width;
        in.VideoHeight = height;
        in.FramesPerSlot = 25 * (stay + transition);
        in.StayFrames = 25 * stay;
        in.TransitionSeconds = transition;
        in.SongDurationMs = songMs;
        photos.Mode = BorderMode::None;
        for (size_t i = 0; i < colours.size(); ++i) {
            const auto file = folder / ("photo" + std::to_string(i) + ".png");
            plain(width, height, colours[i]).save(QString::fromStdString(file.string()));
            photos.PreparedPaths.push_back(file.string());
        }
    }

    void addClip(bool title, int seconds, QRgb colour) {
        const std::string path = title ? "title.mpg" : "ending.mpg";
        clips[path] = {seconds * 25, colour};
        (title ? card.TitleClip : card.EndingClip) = {path, std::to_string(seconds), "25", "", ""};
        (title ? in.HasTitleClip : in.HasEndingClip) = true;
        (title ? in.TitleSeconds : in.EndingSeconds) = seconds;
    }

    void start() {
        tl.CurrentImage = MclImgCreate();
        tl.PhotoImage = MclImgCreate();
        tl.TitleClipList = MclListCreate();
        tl.EndingClipList = MclListCreate();
        if (in.HasTitleClip) MclListAdd(*tl.TitleClipList, card.TitleClip.Path, MclListVideo);
        if (in.HasEndingClip) MclListAdd(*tl.EndingClipList, card.EndingClip.Path, MclListVideo);
        tl.NextPhotoIndex = 1;
        ASSERT_TRUE(photos.load(0, in.VideoWidth, in.VideoHeight, *tl.CurrentImage));
        renderer.prepare(in, card, style, photos);
        renderer.startTimeline();
        appRandom().setSeed(7);  // the same effects in every run of the test
    }

    // The frames up to `count`, or until the video ends; `each` runs after
    // every frame with its number.
    template <typename Each>
    void run(int64_t count, Each each) {
        int requests = 0, clipLeft = 0;
        QRgb clipColour = 0;
        QImage still, last = plain(in.VideoWidth, in.VideoHeight, qRgb(0, 0, 0));
        bool stillWaiting = false;
        for (int64_t frame = int64_t(frames.size()); frame < count; ++frame) {
            QImage picture;
            for (int attempt = 0; attempt < 8 && picture.isNull(); ++attempt) {
                if (clipLeft > 0) {
                    --clipLeft;
                    picture = plain(in.VideoWidth, in.VideoHeight, clipColour);
                    break;
                }
                if (stillWaiting) {
                    stillWaiting = false;
                    picture = still;
                    break;
                }
                MclSource src;
                renderer.SelectVideoSource(src, requests++);
                if (src.kind == MclSource::Kind::Finished) return;
                if (src.kind == MclSource::Kind::Nothing) picture = last;
                if (src.kind == MclSource::Kind::Image) {
                    still = src.image;
                    stillWaiting = true;
                }
                if (src.kind == MclSource::Kind::File)
                    std::tie(clipLeft, clipColour) = clips.at(src.path);
            }
            MclImage img{picture};
            renderer.ComposeFrame(img, frame);
            last = picture;
            frames.push_back(img.pixels);
            each(frame);
        }
    }
    void run(int64_t count) {
        run(count, [](int64_t) {});
    }
    QRgb centre(int64_t frame) const {
        const QImage& f = frames[size_t(frame)];
        return f.pixel(f.width() / 2, f.height() / 2) | 0xFF000000u;
    }
};

TEST(FrameRenderer, PhotosFollowInSlotsEachOpeningWithItsTransition) {
    Simulation sim(88, 72, {Red, Green, Blue});
    sim.start();
    std::map<int64_t, int> progress;  // the engine after a frame; -1 when idle
    sim.run(760, [&](int64_t frame) {
        progress[frame] = sim.engine.Busy() ? sim.engine.Progress() : -1;
    });

    // The first photo stands alone for its whole slot of P + 1 frames.
    for (int64_t f = 0; f <= 175; ++f) ASSERT_EQ(shareOf(sim.frames[size_t(f)], Red), 1.0) << f;
    EXPECT_EQ(progress[175], -1);
    // Photo 1's transition starts at 176 from photo 0 and moves 2 % a frame.
    EXPECT_EQ(progress[176], 0);
    EXPECT_EQ(shareOf(sim.frames[176], Red), 1.0);
    EXPECT_EQ(progress[177], 4);
    EXPECT_EQ(progress[200], 50);
    EXPECT_EQ(progress[225], 100);
    EXPECT_EQ(progress[226], 100);
    EXPECT_EQ(progress[227], -1);  // stopped at q = 51
    const QImage& middle = sim.frames[201];
    EXPECT_LT(shareOf(middle, Red), 1.0);
    EXPECT_LT(shareOf(middle, Green), 1.0);
    EXPECT_GT(shareOf(middle, Red) + shareOf(middle, Green), 0.0);
    // Still times show 0, 1, 2, 0: photo 2 from 352, photo 0 again from 528.
    for (const auto& [frame, colour] :
         std::map<int64_t, QRgb>{{250, Green}, {351, Green}, {420, Blue}, {600, Red}}) {
        EXPECT_EQ(shareOf(sim.frames[size_t(frame)], colour), 1.0) << frame;
    }
    EXPECT_EQ(progress[352], 0);
    EXPECT_EQ(progress[528], 0);
    EXPECT_EQ(sim.host.framesComposed, int(sim.frames.size()));
}

TEST(FrameRenderer, TheTitleClipGoesOverIntoTheFirstPhoto) {
    Simulation sim(88, 72, {Red, Green});
    sim.addClip(true, 10, TitleGrey);
    sim.start();
    std::map<int64_t, int> progress;
    std::set<int> styles;
    sim.run(500, [&](int64_t frame) {
        progress[frame] = sim.engine.Busy() ? sim.engine.Progress() : -1;
        if (frame >= 200 && frame < 250) styles.insert(sim.engine.Style());
    });
    for (int64_t f = 0; f < 200; ++f)
        ASSERT_EQ(shareOf(sim.frames[size_t(f)], TitleGrey), 1.0) << f;
    // Frames 200 .. 249 carry the transition: 0 at 200, 80 at 240, 100 at 249,
    // with one effect of the eight next to the clips.
    EXPECT_EQ(progress[200], 0);
    EXPECT_EQ(progress[240], 80);
    EXPECT_EQ(progress[249], 100);
    ASSERT_EQ(styles.size(), 1u);
    EXPECT_NE(std::find(ClipTransitionStyles.begin(), ClipTransitionStyles.end(), *styles.begin()),
              ClipTransitionStyles.end());
    EXPECT_LT(shareOf(sim.frames[230], TitleGrey), 1.0);
    EXPECT_LT(shareOf(sim.frames[230], Red), 1.0);
    // The clip is over at 250: the photos' time starts there with photo 0,
    // loaded once, and photo 1 comes in a slot later.
    EXPECT_EQ(sim.tl.BaseFrame, 250);
    for (int64_t f = 250; f <= 425; ++f) ASSERT_EQ(shareOf(sim.frames[size_t(f)], Red), 1.0) << f;
    EXPECT_EQ(progress[426], 0);
    EXPECT_EQ(shareOf(sim.frames[490], Green), 1.0);
}

TEST(FrameRenderer, TheLastPhotoGoesOverIntoTheEndingClipBackwards) {
    Simulation sim(88, 72, {Red, Green}, 5, 2, 20000);
    sim.addClip(false, 10, EndingYellow);
    sim.start();
    EXPECT_EQ(sim.tl.EndingStyle, 58);
    std::map<int64_t, int> styleAt;
    sim.run(10000, [&](int64_t frame) { styleAt[frame] = sim.engine.Style(); });

    // The clip is handed over at the first request after the photos' time
    // and plays to its end; the request after the song's end ends the video.
    EXPECT_EQ(sim.frames.size(), 502u);
    EXPECT_EQ(styleAt[260], 58);
    // From the photo (progress about 100) down to the clip whole (below 4).
    EXPECT_GT(shareOf(sim.frames[253], Green), 0.5);
    EXPECT_GT(shareOf(sim.frames[296], EndingYellow), 0.5);
    EXPECT_LT(shareOf(sim.frames[275], EndingYellow), 1.0);
    EXPECT_LT(shareOf(sim.frames[275], Green), 1.0);
    for (int64_t f = 299; f < 502; ++f)
        ASSERT_EQ(shareOf(sim.frames[size_t(f)], EndingYellow), 1.0) << f;
}

TEST(FrameRenderer, SourceRequestsFollowTheTimeline) {
    Simulation sim(88, 72, {Red}, 5, 2, 20000);
    sim.addClip(true, 4, TitleGrey);
    sim.addClip(false, 6, EndingYellow);
    sim.start();
    struct Case {
        const char* name;
        double nowMs;
        int n;
        int32_t cancelled;
        MclSource::Kind kind;
        std::string path;
        bool switched;
    };
    const Case cases[] = {
        {"the title clip at the first request", 0, 0, 0, MclSource::Kind::File, "title.mpg", false},
        {"the photo once the clip has ended early", 2000, 1, 0, MclSource::Kind::Image, "", true},
        {"the photo in the photos' time", 9000, 5, 0, MclSource::Kind::Image, "", false},
        {"the photo at the end of the photos' time", 14000, 5, 0, MclSource::Kind::Image, "",
         false},
        {"the ending clip after it", 14040, 6, 0, MclSource::Kind::File, "ending.mpg", false},
        {"the end after the song's end", 20040, 7, 0, MclSource::Kind::Finished, "", false},
        {"the end once cancelled", 9000, 5, -1, MclSource::Kind::Finished, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim.tl.NowMs = c.nowMs;
        sim.tl.Cancelled = c.cancelled;
        sim.tl.SourceSwitched = false;
        MclSource src;
        sim.renderer.SelectVideoSource(src, c.n);
        EXPECT_EQ(src.kind, c.kind);
        EXPECT_EQ(src.path, c.path);
        EXPECT_EQ(sim.tl.SourceSwitched, c.switched);
    }

    // Without an ending clip, a request after the song's end is not answered:
    // the previous source serves until the sound's end cancels the video.
    Simulation plainSim(88, 72, {Red}, 5, 2, 20000);
    plainSim.start();
    plainSim.tl.NowMs = 20040;
    MclSource src;
    plainSim.renderer.SelectVideoSource(src, 9);
    EXPECT_EQ(src.kind, MclSource::Kind::Nothing);
}

TEST(FrameRenderer, LyricsAndTheTitleCardAreDrawnOverTheFrames) {
    Simulation sim(352, 288, {Red}, 30, 1, 10000);
    const auto lrc = sim.folder / "song.lrc";
    writeUtf8LinesAsGb(lrc, {"[00:00.00]第一行", "[00:02.00]第二行"});
    sim.card.Lines[0].Text = "小河边";
    sim.card.DisplaySeconds = 5;
    sim.in.TitleCardOn = true;
    sim.in.DisplaySeconds = 5;
    sim.lyrics.LyricStart(utf8FromPath(lrc), 352, 288);
    sim.start();
    std::map<int64_t, int> cursor;
    sim.run(130, [&](int64_t frame) { cursor[frame] = sim.lyrics.LrcCursor; });

    const QImage photo = plain(352, 288, Red);
    // The card's lines in the upper half over the first 5 seconds, to frame 125.
    EXPECT_TRUE(rowsDiffer(sim.frames[125], photo, 0, 144));
    EXPECT_FALSE(rowsDiffer(sim.frames[126], photo, 0, 144));
    // The LRC line near the bottom, switching rows 400 ms early (t > 1600).
    EXPECT_TRUE(rowsDiffer(sim.frames[126], photo, 200, 288));
    EXPECT_EQ(cursor[40], 0);
    EXPECT_EQ(cursor[41], 1);
}

TEST(FrameRenderer, TwoRowLyricsLetTheWindowsEventsRun) {
    Simulation sim(352, 288, {Red}, 30, 1, 10000);
    const auto ksc = sim.folder / "song.ksc";
    writeUtf8LinesAsGb(ksc, {"karaoke.add('00:01.000', '00:03.000', '第一行', '1000,1000');",
                             "karaoke.add('00:03.500', '00:05.000', '第二行', '750,750');"});
    sim.lyrics.LyricStart(utf8FromPath(ksc), 352, 288);
    sim.start();
    sim.run(100);
    EXPECT_GT(sim.host.eventsLetRun, 0);
    // Two seconds in, the first line is half sung: its colour is in the frame.
    const QImage& frame = sim.frames[50];
    EXPECT_GT(shareOf(frame, qRgb(0, 0, 255)), 0.0);
}

TEST(FrameRenderer, APreparedPhotoGoneMeanwhileStopsTheVideo) {
    Simulation sim(88, 72, {Red, Green});
    sim.start();
    std::filesystem::remove(sim.photos.PreparedPaths[1]);
    std::optional<std::string> failure;
    sim.run(177, [&](int64_t frame) {
        if (auto f = sim.renderer.takeFailure(); f && !failure) {
            failure = f;
            EXPECT_EQ(frame, 176);
        }
    });
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find(sim.photos.PreparedPaths[1]), std::string::npos);
}

}  // namespace
}  // namespace mtv
