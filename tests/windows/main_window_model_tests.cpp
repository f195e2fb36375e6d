// The main window's model: start-up, spinners, selection and close.
#include "project/store_fixture.h"
#include "support/scripted_dialogs.h"
#include "windows/main_window_model.h"

#include <gtest/gtest.h>

namespace mtv {
namespace {

namespace fs = std::filesystem;

// This adds a main window model to the store fixture's home, with its messages going to scripted
// dialogs.
struct ModelFixture : test::StoreFixture {
    test::ScriptedDialogs dialogs;
    MainWindowModel model{AppHome(home.path()), dialogs};
};

struct FixedClips : TitleClipsSource {
    ClipInfo title, ending;
    const ClipInfo& titleClip() const override { return title; }
    const ClipInfo& endingClip() const override { return ending; }
};

TEST(MainWindowModel, AFailedLoadShowsTheMessage) {
    ModelFixture f;
    // An mtvinfo of only three lines cannot be loaded, whereas a full save writes 23 lines.
    f.write("mtvinfo", {"only", "three", "lines"});
    f.model.start();
    ASSERT_EQ(f.dialogs.shown.size(), 1u);
    EXPECT_EQ(f.dialogs.shown[0].caption, "温馨提示");
    EXPECT_EQ(f.dialogs.shown[0].text, ProjectStore::LoadFailureMessage);
    EXPECT_TRUE(f.model.loadError());
}

TEST(MainWindowModel, RestoredPhotosSelectTheFirstRow) {
    ModelFixture f;
    // Each line holds a row's fields separated by " @", as the save test shows:
    // {"1","/a.jpg","0",""} becomes "1 @/a.jpg @0 @ @".
    f.write("Lsourcepic", {"1 @/a.jpg @1 @ @", "2 @/b.jpg @1 @ @"});
    f.model.start();
    EXPECT_TRUE(f.dialogs.shown.empty());
    EXPECT_EQ(f.model.controls().SelectedRow, 0);
    // The top row can only move down, and the bottom row only up.
    EXPECT_FALSE(f.model.controls().MoveUp);
    EXPECT_TRUE(f.model.controls().MoveDown);
    f.model.selectRow(1);
    EXPECT_TRUE(f.model.controls().MoveUp);
    EXPECT_FALSE(f.model.controls().MoveDown);
}

TEST(MainWindowModel, SpinnersClampAndRefreshOnceTheTitleWindowExists) {
    ModelFixture f;
    f.model.start();
    f.model.project().SongDurationMs = 60000;
    f.model.setStaySeconds(99);
    EXPECT_EQ(f.model.project().StaySeconds, 30);
    EXPECT_EQ(f.model.project().AdviceText, "[ 建议添加      张相片 ]");  // no title window yet

    FixedClips clips;
    clips.title.Path = "/t.avi";
    clips.title.Seconds = "4.5";
    // Attaching the title window brings in the 4.5-second title clip, which leaves 55500 ms of the
    // 60000 ms song for photos.
    f.model.attachTitleWindow(clips);
    f.model.setStaySeconds(5);
    EXPECT_EQ(f.model.project().AdviceText, "[ 建议添加8张相片 ]");
    // 8 is 55500 div 7000 + 1, for a 7-second slot of stay and transition, and 175 frames fill
    // those 7 seconds at 25 frames a second.
    EXPECT_EQ(f.model.project().FramesPerSlot, 175);
    f.model.setTransitionSeconds(0);
    // A transition of zero is raised to one, which makes the slot 6 seconds.
    EXPECT_EQ(f.model.project().TransitionSeconds, 1);
    EXPECT_EQ(f.model.project().AdviceText, "[ 建议添加10张相片 ]");  // 55500 div 6000 + 1
}

TEST(MainWindowModel, FrameRateAndVideoTypeSelectors) {
    ModelFixture f;
    f.model.start();
    f.model.project().SongDurationMs = 10000;
    f.model.setFrameRateIndex(3);
    // Index 3 gives 20 ms frames. A 7000 ms slot is then 350 frames, 5000 ms of stay is 250 frames
    // and the 10000 ms song is 500 frames.
    EXPECT_EQ(f.model.project().MsPerFrame, 20.0);
    EXPECT_EQ(f.model.project().FramesPerSlot, 350);
    EXPECT_EQ(f.model.project().StayFrames, 250);
    EXPECT_EQ(f.model.project().SongFrames, 500);
    f.model.setVideoTypeIndex(1);
    EXPECT_EQ(f.model.project().VideoWidth, 480);
    EXPECT_EQ(f.model.project().VideoHeight, 576);
}

TEST(MainWindowModel, ClosingWithYesSavesTheProject) {
    ModelFixture f;
    f.model.start();
    f.model.project().SongPath = "/m/song.mp3";
    f.model.project().Photos = {{"1", "/a.jpg", "0", ""}};
    f.dialogs.answers = {MessageAnswer::Yes};
    f.model.close();
    ASSERT_EQ(f.dialogs.shown.size(), 1u);
    EXPECT_EQ(f.dialogs.shown[0].text, "是否保存所有记录，便于下次编辑修改？");
    EXPECT_EQ(f.dialogs.shown[0].caption, "温馨提示");
    EXPECT_EQ(f.dialogs.shown[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(f.read("mtvinfo").size(), 23u);
    EXPECT_EQ(f.read("Lsourcepic"), Lines{"1 @/a.jpg @0 @ @"});
}

TEST(MainWindowModel, ClosingWithNoEmptiesTemp) {
    ModelFixture f;
    // A project with a song is saved first, so start has a stored project to load before close is
    // answered No.
    f.store.SaveProject([] {
        ProjectState s;
        s.SongPath = "/m/song.mp3";
        return s;
    }());
    test::writeBytes(f.temp / "photo.jpg", "x");
    f.model.start();
    f.dialogs.answers = {MessageAnswer::No};
    f.model.close();
    EXPECT_TRUE(fs::is_empty(f.temp));
}

TEST(MainWindowModel, AFailedSaveAtCloseIsReported) {
    ModelFixture f;
    f.model.start();
    f.model.project().SongPath = "/m/song.mp3";
    // A file where the temp folder should be makes the save fail. The failure is the second
    // message, after the save question.
    test::writeBytes(f.home / "temp", "a file where the folder should be");
    f.dialogs.answers = {MessageAnswer::Yes};
    f.model.close();
    ASSERT_EQ(f.dialogs.shown.size(), 2u);
    EXPECT_EQ(f.dialogs.shown[1].text.rfind("保存记录失败：", 0), 0u) << f.dialogs.shown[1].text;
}

}  // namespace
}  // namespace mtv
