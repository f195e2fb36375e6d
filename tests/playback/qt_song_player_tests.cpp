// The song preview's player for real: GStreamer plays a generated song with no
// sound device, the position advances, and the end of the song is reported;
// the main window's model stops the preview there.
#include "base/gb18030.h"
#include "playback/qt_song_player.h"
#include "support/media_fixtures.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "windows/main_window_model.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

namespace mtv {
namespace {

// Runs the event loop until `done` or the time is up; true when done.
template <typename F>
bool waitFor(F&& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

TEST(QtSongPlayer, PlaysASongToItsEndAndReportsTheEnd) {
    const std::string song = utf8FromPath(test::mediaFixture("tone-2s.wav"));
    QtSongPlayer player;
    std::string error;
    ASSERT_TRUE(player.render(song, error)) << error;
    EXPECT_NEAR(double(player.stopPositionMs()), 2000, 50);
    EXPECT_EQ(player.positionMs(), 0);

    player.play();
    EXPECT_TRUE(waitFor([&] { return player.positionMs() > 300; }, 10000))
        << "the position stays at " << player.positionMs();
    const int64_t midway = player.positionMs();
    EXPECT_LT(midway, player.stopPositionMs());
    EXPECT_TRUE(waitFor([&] { return player.positionMs() == player.stopPositionMs(); }, 15000))
        << player.positionMs() << " of " << player.stopPositionMs();
    EXPECT_EQ(player.failure(), "");

    player.stop();
    EXPECT_EQ(player.positionMs(), 0);
    EXPECT_EQ(player.stopPositionMs(), -1);
}

TEST(QtSongPlayer, AFileThatIsNoSongIsRefusedWithItsName) {
    test::TempFolder folder;
    test::writeBytes(folder / "歌.mp3", "this is not a song");
    const std::string path = utf8FromPath(folder / "歌.mp3");
    QtSongPlayer player;
    std::string error;
    EXPECT_FALSE(player.render(path, error));
    EXPECT_EQ(error.rfind("无法播放音乐“" + path + "”：", 0), 0u) << error;
    // The player is ready for the next song.
    ASSERT_TRUE(player.render(utf8FromPath(test::mediaFixture("tone-2s.wav")), error)) << error;
}

TEST(SongPreview, TheEndOfTheSongStopsThePreview) {
    test::TempFolder home;
    test::ScriptedDialogs dialogs;
    MainWindowModel model(AppHome(home.path()), dialogs);
    QtSongPlayer player;
    model.start();
    model.attachSongPlayer(player);
    model.project().SongPath = utf8FromPath(test::mediaFixture("tone-2s.wav"));

    model.SpeedButton3Click();
    ASSERT_TRUE(model.songPreviewPlaying()) << (dialogs.shown.empty() ? "" : dialogs.shown[0].text);
    std::vector<std::string> clocks;
    const bool stopped = waitFor(
        [&] {
            model.tickSongPreview();
            if (clocks.empty() || clocks.back() != model.songPreview().CurrentTimeText)
                clocks.push_back(model.songPreview().CurrentTimeText);
            return !model.songPreviewPlaying();
        },
        15000);
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(dialogs.shown.empty());
    // The clock ran through the song's seconds and was reset at the end.
    EXPECT_NE(std::find(clocks.begin(), clocks.end(), "当前时间:00:00:01"), clocks.end());
    EXPECT_EQ(model.songPreview().CurrentTimeText, "当前时间:00:00:00");
    EXPECT_EQ(model.songPreview().PlayCaption, "播放");
}

}  // namespace
}  // namespace mtv
