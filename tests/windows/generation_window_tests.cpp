// The generation window: its opening from "进入生成MTV", the progress and
// error texts, the checks, and real runs with their end, cancel, close and
// failures.
#include "base/gb18030.h"
#include "pictures/picture_fixtures.h"
#include "project/project_rules.h"
#include "project/project_store.h"
#include "support/fake_song_player.h"
#include "support/media_fixtures.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "support/video_check.h"
#include "windows/generation_window_model.h"

#include <gtest/gtest.h>

namespace mtv {
namespace {

namespace fs = std::filesystem;

// A home with the main, title and generation windows' models.
struct GenerationSetup {
    // Members are built in declaration order, so home and dialogs exist before model takes home's
    // path and a reference to dialogs, and model exists before title and window, which are built
    // on it.
    test::TempFolder home;
    test::ScriptedDialogs dialogs;
    MainWindowModel model{AppHome(home.path()), dialogs};
    TitleWindowModel title{model};
    // Each folder the window asks to open after a run is recorded here through the callback given
    // to window. It is declared before window, so it outlives the lambda that captures this.
    std::vector<std::string> opened;
    GenerationWindowModel window{model, title,
                                 [this](const std::string& folder) { opened.push_back(folder); }};
    test::FakeSongPlayer player;

    ProjectState& project() { return model.project(); }
    // makeProject sets OutputFolder and MtvName to match this path, and the run test expects it
    // back as the result's OutputPath.
    fs::path video() const { return home / "out" / "相册.mpg"; }

    // A 6-second VCD project of two pre-processed photos, each staying two
    // seconds and changing in one: photo 1 comes in at frame 76.
    void makeProject() {
        ProjectState& p = project();
        p.SongPath = test::mediaFixture("tone-6s.mp3").string();
        applySongProbe(p);
        p.StaySeconds = 2;
        p.TransitionSeconds = 1;
        applyFrameRateChange(p);
        for (int i = 0; i < 2; ++i) {
            // Photo 1 is solid red and photo 2 solid green, both 160 x 120. Each row holds its
            // number, its source path, save state 0 and no border.
            const std::string photo =
                test::savePicture(home / ("photo" + std::to_string(i) + ".png"),
                                  test::solid(160, 120, i ? Qt::green : Qt::red), "PNG");
            p.Photos.push_back({std::to_string(i + 1), photo, "0", ""});
        }
        // Preprocessing fills PreparedPaths, which the checks demand and the mid-run deletion case
        // indexes, so it has to follow the photo rows.
        model.preprocessPhotos();
        fs::create_directories(home / "out");
        // The folder is given without a final separator; the run test expects the window to add
        // one.
        p.OutputFolder = utf8FromPath(home / "out");
        p.MtvName = "相册";
        // The fake player records its calls, so a test can see that the preview was stopped before
        // a run.
        model.attachSongPlayer(player);
        // Together with the main window's button, this opens the generation window; the opening
        // test shows that this makes the window visible and disables the main window.
        window.FormCreate();
        model.SpeedButton12Click(window);
        window.setBorderMode(BorderMode::None);
    }
};

// Each test gets a fresh home and fresh models. The failure test instead builds its own
// GenerationSetup for every case.
struct GenerationWindow : ::testing::Test, GenerationSetup {};

TEST_F(GenerationWindow, OpeningListsThePreparedPhotosWithTheirBorders) {
    const fs::path temp = home / "temp";
    fs::create_directories(temp);
    test::savePicture(temp / "a.jpg", test::solid(64, 48, Qt::red), "JPEG");
    test::savePicture(temp / "c.jpg.jpg", test::solid(64, 48, Qt::blue), "JPEG");
    ProjectState& p = project();
    // Temp copies exist only for rows 1 and 3. Row 2 has save state 0, and row 4 is marked 1 but
    // has lost its copy. So only rows 1 and 3 give prepared paths and their borders "2" and "4".
    p.Photos = {{"1", "/photos/a.png", "1", "2"},
                {"2", "/photos/b.png", "0", "3"},
                {"3", "/photos/c.bmp", "1", "4"},
                {"4", "/photos/d.bmp", "1", "5"}};  // its copy is gone
    // 5000 is the total that the frame line shows while its frame number is still blank.
    p.SongFrames = 5000;
    window.FormCreate();
    model.SpeedButton12Click(window);

    EXPECT_EQ(p.PreparedPaths, (std::vector<std::string>{utf8FromPath(temp / "a.jpg"),
                                                         utf8FromPath(temp / "c.jpg.jpg")}));
    EXPECT_EQ(window.photoBorders(), (std::vector<std::string>{"2", "4"}));
    EXPECT_TRUE(window.visible());
    EXPECT_FALSE(model.controls().WindowEnabled);
    EXPECT_EQ(window.progressInfo(), "当前第   帧，总共5000帧");
    EXPECT_EQ(window.statusLine(), "生成进度:");
    EXPECT_EQ(window.progressPosition(), 0);
    EXPECT_TRUE(window.backVisible());
    EXPECT_FALSE(window.cancelVisible());
    // The shipped borders, the first selected and previewed on a photo.
    ASSERT_GT(window.borders().count(), 0);
    EXPECT_EQ(window.selectedBorder(), 0);
    // The preview has the window's fixed picture size, not the 64 x 48 of the temp copies.
    EXPECT_EQ(window.picture().size(),
              QSize(GenerationWindowModel::PictureWidth, GenerationWindowModel::PictureHeight));

    // This button hides the window and enables the main window again.
    window.SpeedButton3Click();
    EXPECT_FALSE(window.visible());
    EXPECT_TRUE(model.controls().WindowEnabled);
}

TEST_F(GenerationWindow, ProgressCallsWriteTheirTextsAndEmptyTheOthers) {
    // Every progress call rewrites all three texts. A text that a kind does not write goes back to
    // its bare label, as kind 4 leaves the frame line empty.
    project().SongFrames = 5000;
    MclConverterHandle h = MclCreate();
    struct Case {
        int kind;
        int64_t frame;
        int percent;
        std::string line, remaining, status;
    };
    // Kind 1 announces preparation, kinds 2 and 3 write the frame line with different endings, and
    // kind 3 also fills the remaining time. Kind 4 puts the percent into the status, 0 gives the
    // total time spent and 7 an error text.
    const Case cases[] = {
        {1, 0, 0, "正准备生成...", "剩余时间:", "生成进度:"},
        {2, 120, 0, "当前第120帧，总共5000帧 ", "剩余时间:", "生成进度:"},
        {3, 120, 0, "当前第120帧，总共5000帧: ", "剩余时间:00:00:00", "生成进度:"},
        {4, 500, 10, "", "剩余时间:", "生成进度:生成进度，处理完成: 10%"},
        {0, 5000, 100, "总共所用时间: 00:00:00", "剩余时间:", "生成进度:"},
        {7, 0, 0, "无法识别编码!", "剩余时间:", "生成进度:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        window.ReportProgress(*h, c.kind, c.frame, 0, c.percent);
        EXPECT_EQ(window.progressInfo(), c.line);
        EXPECT_EQ(window.remainingTime(), c.remaining);
        EXPECT_EQ(window.statusLine(), c.status);
    }

    MclImageHandle img = MclImgCreate();
    // Reading a missing file leaves an error in the library, so MclGetError and MclGetErrorStr
    // have a real error to hand over.
    MclSimpleReadImage("/no/such/photo.jpg", 0, *img);
    int action = 0;
    // ReportError sets action to 2 and appends the library's error text to the status label.
    window.ReportError(MclGetError(), 12, &action);
    EXPECT_EQ(action, 2);
    EXPECT_EQ(window.statusLine(), "生成进度:" + MclGetErrorStr());
}

TEST_F(GenerationWindow, ChecksRefuseWithTheirMessagesAndChangeNothing) {
    struct Case {
        const char* text;
        std::function<void(ProjectState&)> spoil;
    };
    const Case cases[] = {
        {"请先添加主题背景音乐!", [](ProjectState& p) { p.SongPath.clear(); }},
        {"没有相片，请添加相片!", [](ProjectState& p) { p.Photos.clear(); }},
        {"请选择输出文件目录!", [](ProjectState& p) { p.OutputFolder.clear(); }},
        {"请输入相册名!", [](ProjectState& p) { p.MtvName.clear(); }},
        {NoPreparedPhotosMessage, [](ProjectState& p) { p.PreparedPaths.clear(); }},
    };
    makeProject();
    // The preview has to be playing so the test can see that a refusal comes before the song is
    // stopped.
    model.SpeedButton3Click();  // the song preview plays
    // The whole project is restored after each case, so each spoil meets a project that is
    // otherwise complete and only its own check fails.
    const ProjectState kept = project();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        c.spoil(project());
        // The list is cleared per case, so exactly one message is counted for it.
        dialogs.shown.clear();
        window.SpeedButton1Click();
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].caption, "温馨提示");
        EXPECT_EQ(dialogs.shown[0].text, c.text);
        EXPECT_EQ(window.lastResult().End, GenerationEnd::Refused);
        EXPECT_TRUE(model.songPreviewPlaying());  // refused before the song stops
        // A refused run leaves the start button usable and writes no video.
        EXPECT_TRUE(window.startEnabled());
        EXPECT_FALSE(fs::exists(video()));
        project() = kept;
    }
}

TEST_F(GenerationWindow, ARunMakesTheVideoThenOffersItsFolder) {
    makeProject();
    project().OutputFolder = utf8FromPath(home / "out");  // no final separator
    struct Seen {
        bool cancel, back, start, mainEnabled;
    };
    std::vector<Seen> during;
    std::set<std::string> lines;
    // The hook is called during the run. It samples the buttons and the main window's state, and
    // it collects every frame line shown.
    model.setPendingWork([&] {
        during.push_back({window.cancelVisible(), window.backVisible(), window.startEnabled(),
                          model.controls().WindowEnabled});
        lines.insert(window.progressInfo());
    });
    model.SpeedButton3Click();  // the song preview plays
    // This is the answer to the folder question asked after a completed run.
    dialogs.answers.push_back(MessageAnswer::Yes);
    window.SpeedButton1Click();

    const GenerationResult& result = window.lastResult();
    ASSERT_EQ(result.End, GenerationEnd::Completed) << window.statusLine();
    EXPECT_FALSE(result.Cancelled);
    EXPECT_EQ(window.statusLine(), "生成进度：转换完成.");
    EXPECT_EQ(result.OutputPath, utf8FromPath(video()));
    // The run adds the missing separator to the stored folder, and that stored form is what the
    // opener receives.
    EXPECT_EQ(project().OutputFolder, utf8FromPath(home / "out") + "/");
    EXPECT_FALSE(model.songPreviewPlaying());  // stopped before the video was made
    // The fake player's last call shows that the run stopped the preview.
    EXPECT_EQ(player.calls.back(), "stop");
    // The question, answered Yes: the folder opens.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "MTV生成完毕，打开其生成文件夹？");
    EXPECT_EQ(dialogs.shown[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(opened, (std::vector<std::string>{project().OutputFolder}));
    // During the run: cancel shown, back hidden, start and main window off.
    ASSERT_FALSE(during.empty());
    for (const Seen& s : during) {
        EXPECT_TRUE(s.cancel);
        EXPECT_FALSE(s.back || s.start || s.mainEnabled);
    }
    EXPECT_TRUE(lines.count("正准备生成..."));
    // After it: back shown, start enabled, the last frame in the picture.
    EXPECT_TRUE(window.backVisible());
    EXPECT_FALSE(window.cancelVisible());
    EXPECT_TRUE(window.startEnabled());
    // Progress ends within two frames of the song's frame count, and the video's packet count is
    // held to the same margin.
    EXPECT_NEAR(window.progressPosition(), project().SongFrames, 2);
    EXPECT_EQ(window.picture().size(),
              QSize(GenerationWindowModel::PictureWidth, GenerationWindowModel::PictureHeight));
    const test::VideoFacts facts = test::probeVideo(video());
    ASSERT_TRUE(facts.read);
    EXPECT_EQ(facts.video.codec, "mpeg1video");
    EXPECT_NEAR(double(facts.video.packets), project().SongFrames, 2);
    // No .part file is left beside the finished video.
    EXPECT_FALSE(fs::exists(video().string() + ".part"));
}

TEST_F(GenerationWindow, CancelEndsTheVideoEarlyButComplete) {
    makeProject();
    // Cancel is pressed from inside the run once progress reaches 40.
    model.setPendingWork([&] {
        if (window.progressPosition() >= 40) window.SpeedButton2Click();
    });
    // The folder question still follows a cancelled run; answering No leaves opened empty.
    dialogs.answers.push_back(MessageAnswer::No);
    window.SpeedButton1Click();

    EXPECT_EQ(window.lastResult().End, GenerationEnd::Completed);
    EXPECT_TRUE(window.lastResult().Cancelled);
    EXPECT_EQ(window.statusLine(), "生成进度：转换完成.");
    EXPECT_EQ(dialogs.shown.size(), 1u);  // the folder question
    EXPECT_TRUE(opened.empty());
    const test::VideoFacts facts = test::probeVideo(video());
    ASSERT_TRUE(facts.read);
    // The video is cut at or after frame 40 and well before half of the song's frames.
    EXPECT_LT(facts.video.packets, project().SongFrames / 2);
    EXPECT_GE(facts.video.packets, 40);
    // (The video's length by its frames: still frames packed together do not
    // each carry a time stamp.)
    EXPECT_NEAR(facts.audio.seconds, double(facts.video.packets) / 25, 0.1);
}

TEST_F(GenerationWindow, ClosingDuringARunCancelsItAndLeavesAfterwards) {
    makeProject();
    bool closed = false;
    // FormClose is called from inside the run at progress 20 or later. The closed flag stops later
    // hook calls from calling it again.
    model.setPendingWork([&] {
        if (window.progressPosition() >= 20 && !closed) {
            closed = true;
            window.FormClose();
            EXPECT_TRUE(window.visible());  // not while the video is still being made
        }
    });
    window.SpeedButton1Click();  // no question: the scripted dialogs would fail on one

    EXPECT_TRUE(window.lastResult().Cancelled);
    // The close takes effect only after the run ends: the window is hidden, the main window
    // enabled and the shortened video kept.
    EXPECT_FALSE(window.visible());
    EXPECT_TRUE(model.controls().WindowEnabled);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(fs::exists(video()));
}

TEST_F(GenerationWindow, FailuresLeaveNoFileAndKeepAnOlderVideo) {
    struct Case {
        const char* name;
        std::function<void(GenerationSetup&)> spoil;
        GenerationEnd end;
        std::string status;  // the start of the final status line
    };
    // The first three cases fail before any frame is written and end as CouldNotStart; the deleted
    // photo fails mid-run and ends as Failed.
    const Case cases[] = {
        {"the output folder is gone",
         [](GenerationSetup& t) { t.project().OutputFolder = utf8FromPath(t.home / "gone"); },
         GenerationEnd::CouldNotStart, "生成进度：输出文件目录不存在："},
        {"the name holds a folder", [](GenerationSetup& t) { t.project().MtvName = "a/b"; },
         GenerationEnd::CouldNotStart, "生成进度：相册名不能含有"},
        {"the song cannot be decoded",
         [](GenerationSetup& t) {
             test::writeBytes(t.home / "song.mp3", "not a song");
             t.project().SongPath = utf8FromPath(t.home / "song.mp3");
         },
         GenerationEnd::CouldNotStart, "生成进度：无法转换."},
        {"a prepared photo is deleted meanwhile",
         [](GenerationSetup& t) {
             // The lambda captures t by reference, and t lives for the whole case. The second
             // prepared photo is removed once progress reaches 5.
             t.model.setPendingWork([&t] {
                 if (t.window.progressPosition() >= 5)
                     fs::remove(pathFromUtf8(t.project().PreparedPaths[1]));
             });
         },
         GenerationEnd::Failed, "生成进度：相片文件已不存在："},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh setup per case keeps one case's spoil out of the next.
        GenerationSetup t;
        t.makeProject();
        // An existing video at the output path has to survive every failure with its bytes
        // unchanged.
        test::writeBytes(t.video(), "an older video");
        c.spoil(t);
        t.window.SpeedButton1Click();  // no question after a failed run

        EXPECT_EQ(t.window.lastResult().End, c.end);
        // rfind from position 0 returns 0 only when the status begins with the expected prefix.
        EXPECT_EQ(t.window.statusLine().rfind(c.status, 0), 0u) << t.window.statusLine();
        EXPECT_EQ(test::readBytes(t.video()), "an older video");
        EXPECT_FALSE(fs::exists(t.video().string() + ".part"));
        EXPECT_TRUE(t.window.startEnabled());
        EXPECT_TRUE(t.window.backVisible());
        EXPECT_TRUE(t.dialogs.shown.empty());
    }
}

TEST_F(GenerationWindow, ALyricFileThatCannotBeReadIsReportedBeforeAnythingStarts) {
    makeProject();
    // A folder at the lyric path exists but cannot be read as a file, so the checks refuse with a
    // dialog before any video is made.
    fs::create_directories(home / "words.lrc");  // a folder, not a file
    project().LyricPath = utf8FromPath(home / "words.lrc");
    window.SpeedButton1Click();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "温馨提示");
    EXPECT_EQ(window.lastResult().End, GenerationEnd::Refused);
    EXPECT_TRUE(window.startEnabled());
    EXPECT_FALSE(fs::exists(video()));
}

TEST_F(GenerationWindow, OnlyTwentyFiveFramesASecondMakesADisc) {
    // The fresh model's frame rate gives no notice, while indices 0, 2 and 3 each give one naming
    // the disc formats.
    EXPECT_EQ(window.frameRateNotice(), "");
    for (int index : {0, 2, 3}) {
        model.setFrameRateIndex(index);
        EXPECT_NE(window.frameRateNotice().find("VCD/SVCD/DVD"), std::string::npos) << index;
    }
}

}  // namespace
}  // namespace mtv
