// The whole road of one video in the desktop program, as a user takes it:
// a song whose lyric is picked up beside it, the title card, photos with a
// border, the output folder and the name, "保存预处理", "进入生成MTV",
// "开始生成", the folder question, and closing with "是". The video is then
// checked from the outside.
#include "base/gb18030.h"
#include "base/text_lines.h"
#include "gui/border_window.h"
#include "gui/desktop_fixture.h"
#include "gui/generation_window.h"
#include "gui/output_folder_window.h"
#include "gui/title_window.h"
#include "pictures/picture_fixtures.h"
#include "support/media_fixtures.h"
#include "support/video_check.h"

#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeView>

namespace mtv {
namespace {

namespace fs = std::filesystem;
using test::click;
using test::control;

constexpr QRgb Red = qRgb(230, 30, 30), Green = qRgb(30, 200, 30), Yellow = qRgb(230, 220, 40);

int distance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
}

// Pixels of an area within `tolerance` of a colour.
int pixelsNear(const QImage& frame, const QRect& area, QRgb colour, int tolerance = 90) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += distance(frame.pixel(x, y), colour) <= tolerance;
    return count;
}

struct DesktopRoad : test::DesktopFixture {
    std::string photo(const char* name, QRgb colour) {
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(colour);
        return test::savePicture(home / "photos" / name, picture, "PNG");
    }
};

TEST_F(DesktopRoad, AWholeVideoMadeThroughTheWindows) {
    // An 8-second song with its lyric beside it.
    fs::create_directories(home / "music");
    const fs::path song = home / "music" / "小河.mp3";
    ASSERT_TRUE(test::runFfmpeg({"-f", "lavfi", "-i", "sine=frequency=330:duration=8", "-ac", "2",
                                 "-c:a", "libmp3lame", "-b:a", "128k", song.string()}));
    writeUtf8LinesAsGb(home / "music" / "小河.lrc",
                       {"[00:00.50]小河静静流", "[00:04.00]流过我家门"});
    const std::vector<std::string> photos = {photo("a.png", Red), photo("b.png", Green),
                                             photo("c.png", Yellow)};
    fs::create_directories(home / "out");
    start();

    // The song; its lyric is picked up.
    dialogs.files.push_back({utf8FromPath(song)});
    click(window(), "SpeedButton1");
    EXPECT_EQ(control<QLineEdit>(window(), "Edit2")->text(),
              qs(utf8FromPath(home / "music" / "小河.lrc")));

    // The title card, shown for the first 5 seconds.
    click(window(), "titleButton");
    gui::TitleWindow& title = *window().titleWindow();
    QTest::mouseClick(control<QLineEdit>(title, "Edit1"), Qt::LeftButton);
    test::typeText(control<QLineEdit>(title, "Edit1"), qs("小河"));
    control<QSpinBox>(title, "secondsSpinner")->setValue(5);
    click(title, "okButton");
    EXPECT_EQ(control<QLineEdit>(window(), "titleSummary")->text(), qs("小河      "));

    // Three photos, two seconds each with transitions of one.
    dialogs.files.push_back(photos);
    click(window(), "addPhotos");
    control<QSpinBox>(window(), "staySpinner")->setValue(2);
    control<QSpinBox>(window(), "transitionSpinner")->setValue(1);

    // The first border of the library on every photo.
    click(window(), "bordersButton");
    click(*window().borderWindow(), "applyAllButton");
    click(*window().borderWindow(), "backButton");
    for (const PhotoEntry& p : model().project().Photos) EXPECT_EQ(p.BorderIndex, "0");

    // The output folder from the tree, the name from the prompt.
    click(window(), "outputFolderButton");
    gui::OutputFolderWindow& folders = *window().outputFolderWindow();
    auto* tree = folders.tree();
    tree->setCurrentIndex(
        static_cast<QFileSystemModel*>(tree->model())->index(qs(utf8FromPath(home / "out"))));
    click(folders, "okButton");
    dialogs.texts.push_back("小河边");
    click(window(), "nameButton");

    click(window(), "SpeedButton13");  // "保存预处理"
    click(window(), "SpeedButton3");   // the song preview plays...
    click(window(), "SpeedButton12");  // "进入生成MTV"
    gui::GenerationWindow& generation = *window().generationWindow();
    ASSERT_TRUE(generation.isVisible());
    dialogs.answers.push_back(MessageAnswer::Yes);
    click(generation, "SpeedButton1");       // "开始生成"
    EXPECT_EQ(player.calls.back(), "stop");  // ...and stops before the video is made
    EXPECT_EQ(control<QLabel>(generation, "StaticText4")->text(), qs("生成进度：转换完成."));
    EXPECT_EQ(dialogs.shown.back().text, "MTV生成完毕，打开其生成文件夹？");
    EXPECT_EQ(openedFolders, (std::vector<std::string>{utf8FromPath(home / "out") + "/"}));
    click(generation, "SpeedButton3");  // "返回主界面"
    EXPECT_TRUE(mainWindowEnabled());

    dialogs.answers.push_back(MessageAnswer::Yes);
    window().close();
    EXPECT_EQ(dialogs.shown.back().text, "是否保存所有记录，便于下次编辑修改？");
    EXPECT_TRUE(fs::exists(home / "temp" / "mtvinfo"));

    // The video, from the outside.
    const fs::path video = home / "out" / "小河边.mpg";
    const test::VideoFacts facts = test::probeVideo(video);
    ASSERT_TRUE(facts.read);
    EXPECT_EQ(facts.video.codec, "mpeg1video");
    EXPECT_EQ(QSize(facts.video.width, facts.video.height), QSize(352, 288));
    EXPECT_NEAR(double(facts.video.packets), 8 * 25, 2);
    EXPECT_EQ(facts.audio.codec, "mp2");
    // Slots of 76 frames: photo 1 still at frame 10, photo 2 coming in over
    // frames 76 to 101, still at frame 150; the card's five seconds end at
    // frame 125.
    std::vector<int> numbers{10, 150};
    for (int n = 76; n <= 101; ++n) numbers.push_back(n);
    const std::vector<QImage> frames = test::decodeFrames(video, numbers);
    ASSERT_EQ(frames.size(), numbers.size());
    const QRect card(40, 30, 272, 80), below(60, 150, 232, 70);
    const int belowPixels = 232 * 70;
    const QRgb CardBlue = qRgb(0, 0, 255);
    EXPECT_GT(pixelsNear(frames[0], card, CardBlue), 200);
    EXPECT_LT(pixelsNear(frames[1], card, CardBlue), 20);
    EXPECT_GT(pixelsNear(frames[0], below, Red), belowPixels * 19 / 20);
    EXPECT_GT(pixelsNear(frames[1], below, Green), belowPixels * 19 / 20);
    // The transition (an effect drawn at random) shows frames that are
    // neither photo in that band: part of each, or a blend of both.
    int between = 0;
    for (size_t i = 2; i < frames.size(); ++i) {
        const int red = pixelsNear(frames[i], below, Red, 60);
        const int green = pixelsNear(frames[i], below, Green, 60);
        between += red < belowPixels * 19 / 20 && green < belowPixels * 19 / 20;
    }
    EXPECT_GE(between, 3);
    // The border covers the photo's edge.
    EXPECT_LT(pixelsNear(frames[0], QRect(0, 100, 6, 80), Red), 6 * 80 / 2);
}

}  // namespace
}  // namespace mtv
