// The generation window through its controls, offscreen: opened from the
// main window's "进入生成MTV" after "保存预处理", a short real video made with
// "开始生成" while the labels follow the run, "取消生成" and the close box
// pressed during a run.
#include "base/gb18030.h"
#include "gui/desktop_fixture.h"
#include "gui/generation_window.h"
#include "gui/picture_view.h"
#include "pictures/picture_fixtures.h"
#include "project/project_rules.h"
#include "support/media_fixtures.h"
#include "support/video_check.h"

#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

namespace mtv {
namespace {

namespace fs = std::filesystem;
using test::click;
using test::control;

struct GenerationWindowTest : test::DesktopFixture {
    fs::path video() const { return home / "out" / "相册.mpg"; }

    // A VCD project of two photos on a song (6 seconds unless said), its
    // photos pre-processed through the main window, and the generation
    // window opened by "进入生成MTV".
    void openOnAShortProject(const char* song = "tone-6s.mp3") {
        start();
        ProjectState& p = model().project();
        p.SongPath = utf8FromPath(test::mediaFixture(song));
        applySongProbe(p);
        p.StaySeconds = 2;
        p.TransitionSeconds = 1;
        applyFrameRateChange(p);
        for (int i = 0; i < 2; ++i)
            p.Photos.push_back(
                {std::to_string(i + 1),
                 test::savePicture(home / ("photo" + std::to_string(i) + ".png"),
                                   test::solid(160, 120, i ? Qt::green : Qt::red), "PNG"),
                 "0", ""});
        fs::create_directories(home / "out");
        p.OutputFolder = utf8FromPath(home / "out") + "/";
        p.MtvName = "相册";
        model().controls().Preprocess = true;
        window().refresh();
        click(window(), "SpeedButton13");
        click(window(), "SpeedButton12");
    }
    gui::GenerationWindow& generation() { return *window().generationWindow(); }
    QString text(const char* name) { return control<QLabel>(generation(), name)->text(); }
    QPushButton* button(const char* name) { return control<QPushButton>(generation(), name); }
};

TEST_F(GenerationWindowTest, OpensFromTheMainWindowWithItsTextsAndTheBorderChoice) {
    openOnAShortProject();
    ASSERT_TRUE(generation().isVisible());
    EXPECT_EQ(generation().windowTitle(), qs("请耐心等待"));
    EXPECT_EQ(generation().size(), QSize(335, 385));
    EXPECT_FALSE(mainWindowEnabled());
    EXPECT_EQ(text("progressinfo"), qs("当前第   帧，总共150帧"));
    EXPECT_EQ(text("StaticText4"), qs("生成进度:"));
    EXPECT_TRUE(button("SpeedButton3")->isVisible());
    EXPECT_FALSE(button("SpeedButton2")->isVisible());
    EXPECT_TRUE(control<QRadioButton>(generation(), "borderMode1")->isChecked());
    // The border preview: a border on one of the photos, stretched.
    EXPECT_FALSE(control<gui::PictureView>(generation(), "Image1")->picture().isNull());
    test::expectControlsFit(generation());

    QTest::mouseClick(control<QRadioButton>(generation(), "borderMode0"), Qt::LeftButton);
    EXPECT_EQ(desktop->generation().borderMode(), BorderMode::None);

    click(generation(), "SpeedButton3");  // "返回主界面"
    EXPECT_FALSE(generation().isVisible());
    EXPECT_TRUE(mainWindowEnabled());
}

TEST_F(GenerationWindowTest, StartMakesTheVideoWhileTheWindowShowsTheRun) {
    openOnAShortProject();
    QTest::mouseClick(control<QRadioButton>(generation(), "borderMode0"), Qt::LeftButton);
    std::vector<QString> lines;
    bool cancelShown = false, backShown = false, startEnabled = false;
    QTimer watch;
    // Runs inside the run, whenever it lets the window's events through.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // Esc during the run neither closes the window nor ends the video.
        if (lines.empty()) QTest::keyClick(&generation(), Qt::Key_Escape);
        lines.push_back(text("progressinfo"));
        cancelShown = cancelShown || button("SpeedButton2")->isVisible();
        backShown = backShown || button("SpeedButton3")->isVisible();
        startEnabled = startEnabled || button("SpeedButton1")->isEnabled();
    });
    watch.start(0);
    dialogs.answers.push_back(MessageAnswer::No);
    click(generation(), "SpeedButton1");
    watch.stop();

    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), qs("正准备生成..."));
    EXPECT_TRUE(cancelShown);
    EXPECT_FALSE(backShown || startEnabled);
    EXPECT_EQ(text("StaticText4"), qs("生成进度：转换完成."));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "MTV生成完毕，打开其生成文件夹？");
    EXPECT_TRUE(button("SpeedButton3")->isVisible());
    EXPECT_FALSE(button("SpeedButton2")->isVisible());
    EXPECT_TRUE(button("SpeedButton1")->isEnabled());
    EXPECT_NEAR(control<QProgressBar>(generation(), "ProgressBar1")->value(), 150, 2);
    const test::VideoFacts facts = test::probeVideo(video());
    ASSERT_TRUE(facts.read);
    EXPECT_EQ(facts.video.codec, "mpeg1video");
    EXPECT_NEAR(double(facts.video.packets), 150, 2);
    EXPECT_TRUE(generation().isVisible());
}

// The labels follow the run, and "取消生成" pressed once they have shown a
// frame count ends the video. (On a song of four minutes: however fast the
// machine, the button is pressed long before the end.)
TEST_F(GenerationWindowTest, CancelPressedDuringTheRunEndsThePlayableVideoEarly) {
    openOnAShortProject("silence-245s.wav");
    const int frames = model().project().SongFrames;
    // "帧 " until the pace is known, then "帧: " with the remaining time.
    const QRegularExpression frameLine(qs("^当前第(\\d+)帧，总共") + QString::number(frames) +
                                       qs("帧(: | )$"));
    int pressedAt = -1;
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, [&] {
        if (pressedAt >= 0 || !frameLine.match(text("progressinfo")).hasMatch()) return;
        pressedAt = control<QProgressBar>(generation(), "ProgressBar1")->value();
        click(generation(), "SpeedButton2");
    });
    press.start(0);
    dialogs.answers.push_back(MessageAnswer::No);
    click(generation(), "SpeedButton1");
    press.stop();

    EXPECT_EQ(text("StaticText4"), qs("生成进度：转换完成."));
    const test::VideoFacts facts = test::probeVideo(video());
    ASSERT_TRUE(facts.read);
    ASSERT_GT(pressedAt, 0);
    // The video ends where the photo on screen ends.
    EXPECT_GE(facts.video.packets, pressedAt);
    EXPECT_LT(facts.video.packets, pressedAt + 2 * 76);
    EXPECT_LT(facts.video.packets, frames / 2);
    EXPECT_EQ(test::decodeFrames(video(), {0, int(facts.video.packets) - 1}).size(), 2u);
}

// Closing the window during a run cancels the video; the window goes once
// the video is complete, without the folder question. Meanwhile the main
// window cannot be closed.
TEST_F(GenerationWindowTest, TheCloseBoxDuringARunEndsItAndLeavesAfterwards) {
    openOnAShortProject("silence-245s.wav");
    bool closed = false, stayed = false, mainStayed = false;
    QTimer close;
    QObject::connect(&close, &QTimer::timeout, [&] {
        if (closed || control<QProgressBar>(generation(), "ProgressBar1")->value() < 20) return;
        closed = true;
        generation().close();
        stayed = generation().isVisible();
        window().close();
        mainStayed = window().isVisible();
    });
    close.start(0);
    click(generation(), "SpeedButton1");
    close.stop();

    EXPECT_TRUE(closed && stayed && mainStayed);
    EXPECT_FALSE(generation().isVisible());
    EXPECT_TRUE(mainWindowEnabled());
    EXPECT_TRUE(dialogs.shown.empty());
    // The video was ended early, and is complete.
    const test::VideoFacts facts = test::probeVideo(video());
    ASSERT_TRUE(facts.read);
    EXPECT_LT(facts.video.packets, model().project().SongFrames / 4);
}

}  // namespace
}  // namespace mtv
