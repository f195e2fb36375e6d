// The main job on the command line, as a user runs it: a few short real
// videos checked from the outside (what ffprobe reads, decoded frames, the
// disc tools), Ctrl-C, and the failures.
#include "base/gb18030.h"
#include "base/text_lines.h"
#include "cli/cli_runner.h"
#include "support/media_fixtures.h"
#include "support/temp_folder.h"
#include "support/video_check.h"

#include <QImage>
#include <QJsonArray>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace mtv {
namespace {

namespace fs = std::filesystem;
using test::runCli;

const QRgb Red = qRgb(230, 30, 30), Green = qRgb(30, 200, 30), Blue = qRgb(40, 40, 220);

// A photo of one colour; `marked` adds a darker band along its left and top
// edges, so that a stretched or moved copy of it differs from the still.
std::string photo(const test::TempFolder& folder, const std::string& name, QRgb colour,
                  bool marked = false) {
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(colour);
    if (marked) {
        const QRgb dark = qRgb(qRed(colour) / 2, qGreen(colour) / 2, qBlue(colour) / 2);
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                if (x < 80 || y < 60) picture.setPixel(x, y, dark);
    }
    const fs::path file = folder / name;
    picture.save(QString::fromStdString(file.string()));
    return file.string();
}

// A song of `seconds` beside `folder`/song.mp3.
std::string song(const test::TempFolder& folder, int seconds) {
    const fs::path file = folder / "song.mp3";
    test::runFfmpeg({"-f", "lavfi", "-i",
                     "sine=frequency=330:sample_rate=44100:duration=" + std::to_string(seconds),
                     "-ac", "2", "-c:a", "libmp3lame", "-b:a", "128k", file.string()});
    return file.string();
}

int distance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
}

// The colour of a frame's middle, as the nearest of `colours`.
QRgb middleColour(const QImage& frame, const std::vector<QRgb>& colours) {
    const QRgb seen = frame.pixel(frame.width() / 2, frame.height() / 2);
    return *std::min_element(colours.begin(), colours.end(),
                             [&](QRgb a, QRgb b) { return distance(seen, a) < distance(seen, b); });
}

// Pixels of the area within `tolerance` of a colour.
int pixelsNear(const QImage& frame, const QRect& area, QRgb colour, int tolerance) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += distance(frame.pixel(x, y), colour) <= tolerance;
    return count;
}

// The video's length by its frames at 25 a second: the stream's stated
// duration ends at the last time stamp, which short still frames packed
// into one packet do not each carry.
double videoSeconds(const test::VideoFacts& facts) { return double(facts.video.packets) / 25; }

void expectDiscToolAccepts(const fs::path& video, std::vector<std::string> tool) {
    tool.push_back(video.string());
    const test::ToolRun run = test::runTool(tool[0], {tool.begin() + 1, tool.end()},
                                            video.parent_path(), {"VIDEO_FORMAT=PAL"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(test::complaints(run.output).empty()) << run.output;
}

TEST(GenerationCommands, MakeTurnsASongAndPhotosIntoAVcd) {
    test::TempFolder folder;
    const std::string songPath = song(folder, 13);
    writeUtf8LinesAsGb(folder / "song.lrc", {"[00:00.00]第一行", "[00:08.00]第二行"});
    fs::create_directories(folder / "out");
    const auto r = runCli({"make",
                           "--home",
                           (folder / "home").string(),
                           "--song",
                           songPath,
                           "--stay",
                           "2",
                           "--transition",
                           "1",
                           "--type",
                           "vcd",
                           "--fps",
                           "25",
                           "--out",
                           (folder / "out").string(),
                           "--name",
                           "测试",
                           "--border-mode",
                           "0",
                           "--photos",
                           photo(folder, "a.png", Red),
                           photo(folder, "b.png", Green, true),
                           photo(folder, "c.png", Blue, true)});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const fs::path video = folder / "out" / "测试.mpg";
    EXPECT_NE(r.out.find("生成进度：转换完成.\n" + video.string() + "\n"), std::string::npos)
        << r.out;

    const test::VideoFacts facts = test::probeVideo(video);
    ASSERT_TRUE(facts.read);
    EXPECT_EQ(facts.video.codec, "mpeg1video");
    EXPECT_EQ(QSize(facts.video.width, facts.video.height), QSize(352, 288));
    EXPECT_EQ(facts.video.frameRate, "25/1");
    EXPECT_NEAR(double(facts.video.packets), 13 * 25, 2);  // SongFrames
    EXPECT_EQ(facts.audio.codec, "mp2");
    EXPECT_NEAR(facts.audio.seconds, videoSeconds(facts), 0.1);

    // Slots of 76 frames: the photos' still times show 0, 1, 2, 0; during
    // photo 2's transition (frames 152 .. 177) the frames are neither photo.
    const std::vector<QImage> frames =
        test::decodeFrames(video, {40, 130, 200, 280, 158, 165, 172});
    ASSERT_EQ(frames.size(), 7u);
    const std::vector<QRgb> colours{Red, Green, Blue};
    EXPECT_EQ(middleColour(frames[0], colours), Red);
    EXPECT_EQ(middleColour(frames[1], colours), Green);
    EXPECT_EQ(middleColour(frames[2], colours), Blue);
    EXPECT_EQ(middleColour(frames[3], colours), Red);
    // (The effect is drawn at random. Some stretch the incoming photo over the
    // whole frame, which only the photos' marks tell from the still, and some
    // run ahead of their progress or lag behind it: a frame early, in the
    // middle or late in the transition differs from both stills. The lyric
    // band below the photo is left out of the comparison.)
    const auto differingPixels = [](const QImage& a, const QImage& b) {
        int count = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 352; ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                if (std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))}) > 60)
                    ++count;
            }
        return count;
    };
    const auto neitherPhoto = [&](const QImage& frame) {
        return differingPixels(frame, frames[1]) > 352 * 240 / 50 &&
               differingPixels(frame, frames[2]) > 352 * 240 / 50;
    };
    EXPECT_TRUE(neitherPhoto(frames[4]) || neitherPhoto(frames[5]) || neitherPhoto(frames[6]));
    // The LRC line lies near the bottom of the photo, nowhere else.
    const QRect lyricBand(60, 245, 232, 28), plainBand(60, 100, 232, 28);
    const int bandPixels = 232 * 28;
    EXPECT_LT(pixelsNear(frames[0], lyricBand, Red, 60), bandPixels * 9 / 10);
    EXPECT_GT(pixelsNear(frames[0], plainBand, Red, 60), bandPixels * 19 / 20);

    expectDiscToolAccepts(video, {"vcdimager", "-t", "vcd2", "-c", "x.cue", "-b", "x.bin"});
}

TEST(GenerationCommands, GenerateMakesADvdWithClipsKaraokeTitleCardAndBorders) {
    test::TempFolder folder;
    const std::string home = (folder / "home").string();
    const std::string songPath = song(folder, 20);
    writeUtf8LinesAsGb(folder / "song.ksc",
                       {"karaoke := CreateKaraokeObject;", "karaoke.rows := 2;",
                        "karaoke.add('00:03.000', '00:05.000', '第一行歌词', "
                        "'400,400,400,400,400');",
                        "karaoke.add('00:06.000', '00:08.000', '第二行歌词', "
                        "'400,400,400,400,400');"});
    fs::create_directories(folder / "out");
    const std::string clip = test::mediaFixture("clip-2s.mpg").string();
    for (const std::vector<std::string>& step : std::vector<std::vector<std::string>>{
             {"project", "new", "--song", songPath, "--stay", "2", "--transition", "1", "--type",
              "dvd", "--rows", "2", "--out", (folder / "out").string(), "--name", "dvd", "--photos",
              photo(folder, "a.png", Red), photo(folder, "b.png", Green)},
             {"title", "set", "--title", "小河边", "--singer", "演唱：示例", "--title-clip", clip,
              "--ending-clip", clip},
             {"preprocess"}}) {
        std::vector<std::string> args = step;
        args.insert(args.end(), {"--home", home});
        const auto r = runCli(args);
        ASSERT_EQ(r.exitCode, 0) << step[0] << ": " << r.err;
    }
    const auto r = runCli({"generate", "--home", home, "--border-mode", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const fs::path video = folder / "out" / "dvd.mpg";

    const test::VideoFacts facts = test::probeVideo(video);
    ASSERT_TRUE(facts.read);
    EXPECT_EQ(facts.video.codec, "mpeg2video");
    EXPECT_EQ(QSize(facts.video.width, facts.video.height), QSize(720, 576));
    EXPECT_EQ(facts.video.frameRate, "25/1");
    EXPECT_NEAR(double(facts.video.packets), 20 * 25, 3);
    EXPECT_EQ(facts.audio.sampleRate, 48000);
    EXPECT_NEAR(facts.audio.seconds, videoSeconds(facts), 0.1);

    // 10: the title clip; 100: photo 0 with the card and a lyric line half
    // sung; 400: photo 0 again without the card; 490: the ending clip.
    const std::vector<QImage> frames = test::decodeFrames(video, {10, 100, 400, 490});
    ASSERT_EQ(frames.size(), 4u);
    const QRect middle(260, 250, 200, 50);
    const auto photoCovers = [&](const QImage& frame, const QRect& area) {
        return pixelsNear(frame, area, Red, 80) * 10 >= area.width() * area.height() * 9;
    };
    EXPECT_FALSE(photoCovers(frames[0], middle));                     // the clip's test picture
    EXPECT_FALSE(photoCovers(frames[1], QRect(200, 195, 320, 130)));  // the card's lines
    EXPECT_TRUE(photoCovers(frames[2], QRect(200, 195, 320, 130)));   // gone after 15 s
    EXPECT_FALSE(photoCovers(frames[3], middle));
    // The border lies around the photo.
    EXPECT_FALSE(photoCovers(frames[2], QRect(0, 0, 720, 12)));
    // The sung part of the line in the lyric colour (blue), near the bottom.
    EXPECT_GT(pixelsNear(frames[1], QRect(0, 440, 720, 136), qRgb(0, 0, 255), 120), 30);
    EXPECT_LT(pixelsNear(frames[2], QRect(0, 440, 720, 136), qRgb(0, 0, 255), 120), 5);

    expectDiscToolAccepts(video, {"dvdauthor", "-o", "dvd", "-t"});
}

TEST(GenerationCommands, CtrlCEndsTheVideoEarlyAndTwiceAbortsIt) {
    test::TempFolder folder;
    const std::string home = (folder / "home").string();
    fs::create_directories(folder / "out");
    const auto made =
        runCli({"project", "new", "--home", home, "--song", song(folder, 30), "--type", "dvd",
                "--out", (folder / "out").string(), "--name", "c", "--photos",
                photo(folder, "a.png", Red), photo(folder, "b.png", Blue)});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    ASSERT_EQ(runCli({"preprocess", "--home", home}).exitCode, 0);
    const fs::path video = folder / "out" / "c.mpg";

    const auto once = test::runCliInterrupted({"generate", "--home", home}, {"%"});
    EXPECT_EQ(once.exitCode, 130) << once.err;
    EXPECT_NE(once.out.find(video.string()), std::string::npos) << once.out;
    const test::VideoFacts facts = test::probeVideo(video);
    ASSERT_TRUE(facts.read);
    EXPECT_LT(facts.video.packets, 30 * 25);
    EXPECT_NEAR(facts.audio.seconds, videoSeconds(facts), 0.1);

    // The second Ctrl-C races the video's end, which the first one brings
    // at the next frame: on a busy machine the video may be finished first.
    // Whichever wins, no unfinished file stays; the abort must win at least
    // once in a few tries.
    bool aborted = false;
    for (int attempt = 0; attempt < 5 && !aborted; ++attempt) {
        fs::remove(video);
        const auto twice = test::runCliInterrupted({"generate", "--home", home}, {"%", "再按一次"});
        EXPECT_FALSE(fs::exists(video.string() + ".part"));
        aborted = twice.exitCode == 130 && !fs::exists(video);
    }
    EXPECT_TRUE(aborted);
}

TEST(GenerationCommands, MissingInputsAndBadPlacesFailWithTheirMessages) {
    test::TempFolder folder;
    const std::string home = (folder / "home").string();
    const std::string songPath = song(folder, 3);
    const std::string red = photo(folder, "a.png", Red);

    // The generation's own checks, before anything is written.
    const auto noFolder =
        runCli({"make", "--home", home, "--song", songPath, "--name", "x", "--photos", red});
    EXPECT_EQ(noFolder.exitCode, 1);
    EXPECT_NE(noFolder.err.find("请选择输出文件目录!"), std::string::npos) << noFolder.err;
    EXPECT_FALSE(fs::exists(folder / "home" / "temp"));
    const auto noPhotos = runCli({"make", "--home", home, "--song", songPath, "--name", "x",
                                  "--out", folder.path().string()});
    EXPECT_NE(noPhotos.err.find("没有相片，请添加相片!"), std::string::npos) << noPhotos.err;

    // An output folder that is gone by the time the video is made.
    fs::create_directories(folder / "out");
    ASSERT_EQ(runCli({"make", "--home", home, "--song", songPath, "--out",
                      (folder / "out").string(), "--name", "x", "--photos", red})
                  .exitCode,
              0);
    fs::remove_all(folder / "out");
    const auto gone = runCli({"generate", "--home", home});
    EXPECT_EQ(gone.exitCode, 1);
    EXPECT_NE(gone.err.find("生成进度：输出文件目录不存在"), std::string::npos) << gone.err;
    EXPECT_FALSE(fs::exists(folder / "out"));

    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"generate", "--home", home, "--border-mode", "5"},
          {"make", "--home", home, "--fps", "60"},
          {"project", "new", "--home", home, "--song", (folder / "none.mp3").string()}}) {
        EXPECT_EQ(runCli(bad).exitCode, 2) << bad[0];
    }
}

TEST(GenerationCommands, ProjectNewBuildsTheProjectAsTheMainWindowDoes) {
    test::TempFolder folder;
    const std::string home = (folder / "home").string();
    const std::string songPath = song(folder, 6);
    writeUtf8LinesAsGb(folder / "song.ksc",
                       {"karaoke.add('00:01.000', '00:02.000', 'a', '1000');"});
    const std::string lrc = (folder / "other.lrc").string();
    writeUtf8LinesAsGb(lrc, {"[00:01.00]x"});
    // A project kept before is replaced.
    ASSERT_EQ(runCli({"project", "new", "--home", home, "--song", songPath, "--photos",
                      photo(folder, "old.png", Red)})
                  .exitCode,
              0);
    const auto r = runCli({"project",
                           "new",
                           "--home",
                           home,
                           "--song",
                           songPath,
                           "--type",
                           "dvd",
                           "--fps",
                           "30",
                           "--stay",
                           "40",
                           "--transition",
                           "3",
                           "--background",
                           "10,20,30",
                           "--lyric-size",
                           "28",
                           "--lyric-colour",
                           "255,0,0",
                           "--rows",
                           "1",
                           "--mode",
                           "2",
                           "--adjust",
                           "-300",
                           "--out",
                           folder.path().string(),
                           "--name",
                           "新",
                           "--photos",
                           photo(folder, "b.png", Green),
                           photo(folder, "c.png", Blue)});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("注意：--stay 40 超出 2..30，已按 30 设置"), std::string::npos) << r.err;
    const QJsonObject shown = runCli({"project", "show", "--home", home}).json();
    for (const QJsonObject& j : {r.json(), shown}) {
        EXPECT_EQ(j["LyricPath"].toString().toStdString(), (folder / "song.ksc").string());
        EXPECT_NEAR(j["SongDurationMs"].toInt(), 6000, 100);
        EXPECT_EQ(j["VideoTypeIndex"].toInt(), 2);
        EXPECT_EQ(j["FrameRateIndex"].toInt(), 2);
        EXPECT_EQ(j["StaySeconds"].toInt(), 30);  // clamped as the spinner clamps
        EXPECT_EQ(j["TransitionSeconds"].toInt(), 3);
        EXPECT_EQ(j["FramesPerSlot"].toInt(), 30 * 33);
        EXPECT_EQ(j["BackgroundColour"].toInt(), 10 + 20 * 256 + 30 * 65536);
        EXPECT_EQ(j["LyricStyle"].toObject()["FontSize"].toInt(), 28);
        EXPECT_EQ(j["LyricStyle"].toObject()["Colour"].toInt(), 255);
        EXPECT_EQ(j["LyricStyle"].toObject()["Rows"].toInt(), 1);
        EXPECT_EQ(j["LyricStyle"].toObject()["DisplayMode"].toInt(), 2);
        EXPECT_EQ(j["LyricAdjustMs"].toInt(), -300);
        EXPECT_EQ(j["OutputFolder"].toString().toStdString(), folder.path().string() + "/");
        EXPECT_EQ(j["MtvName"].toString(), QString::fromUtf8("新"));
        const QJsonArray photos = j["Photos"].toArray();
        ASSERT_EQ(photos.size(), 2);
        EXPECT_EQ(photos[1].toObject()["Number"].toString(), "2");
        EXPECT_TRUE(photos[1].toObject()["SourcePath"].toString().endsWith("c.png"));
        EXPECT_EQ(photos[1].toObject()["SaveState"].toString(), "0");
    }
    // A lyric file given takes the place of the same-named one.
    const auto other =
        runCli({"project", "new", "--home", home, "--song", songPath, "--lyrics", lrc});
    EXPECT_EQ(other.json()["LyricPath"].toString().toStdString(), lrc);
}

}  // namespace
}  // namespace mtv
